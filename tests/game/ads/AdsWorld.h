#pragma once
// The fixture game (tests/game/ads/fixtures): a promotion scene that hands over to a menu with the
// banner components and the promotion tiles, and a dock with the content loader. The local ad
// network answers in the next frame and keeps a shown ad up until the test closes it.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/ads/AdsLovingManager.h"
#include "game/ads/ReadXML.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>
#include <optional>

namespace hp::test {

class AdsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses();
        AdsLovingManager::onVideoSuccessReward.clear();
        ReadXML::loadSettings(world.host().application().config());
        sdk().settings() = LocalAdSettings{0.0, 0.0, 0.0, 0.0025, false};
    }

    LocalMediationSdk& sdk() { return world.host().mediation(); }
    LocalAttributionSdk& attribution() { return world.host().attribution(); }
    AdsLovingManager& ads() { return *AdsLovingManager::instance; }
    const GameConfig& config() { return world.host().application().config(); }

    /// Loads the scene and runs until the network has initialised.
    void open(const std::string& scene) {
        world.load(scene);
        world.frames(3);
        ASSERT_TRUE(AdsLovingManager::instance);
        ASSERT_TRUE(sdk().initialized());
    }

    /// For tests that build a world per case: one engine at a time, so the fixture's goes first.
    void dropWorld() { held_.reset(); }

    std::optional<TestWorld> held_{std::in_place, HARBOR_FIXTURE_DIR};
    TestWorld& world = *held_;
};

} // namespace hp::test
