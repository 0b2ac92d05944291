#pragma once
// A level scene with the HUD, its gauges, panels and pause pop-up, and the links to other
// modules replaced by counters.
#include <gtest/gtest.h>

#include <optional>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudLinks.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/LevelFailScript.h"
#include "game/hud/levelCompleteScript.h"
#include "game/ship/BoatController.h"
#include "platform/ui/Image.h"

namespace hp::test {

class HudWorld : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        HudLinks::levelIndexNo = &level;
        HudLinks::switchCamera = [this] { ++cameraSwitches; };
        HudLinks::showInterstitial = [this] { ++interstitials; };
    }
    void TearDown() override {
        HudLinks::levelIndexNo = nullptr;
        HudLinks::switchCamera = nullptr;
        HudLinks::showInterstitial = nullptr;
        HudLinks::hasTutorial = nullptr;
        HudLinks::hideFaded = nullptr;
        HudLinks::showTutorial = nullptr;
    }

    /// Loads the level with the given store values already in place.
    void start(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        for (auto [k, v] : keys) world.prefs().setInt(k, v);
        world.load("Level3");
        hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        world.frame(); // start of play
    }
    /// Active or not, by name.
    GameObject& obj(const char* name) { return *world.engine().findAny(name); }
    AudioSource& sound(const char* name) { return *world.find(std::string("SoundManager/") + name)->getComponent<AudioSource>(); }
    BoatController& boat() { return *hud->playerObj->getComponent<BoatController>(); }
    float fuelFill() { return hud->fuelBar->fillAmount(); }

    int level = 3;
    int cameraSwitches = 0;
    int interstitials = 0;
    /// For tests that build a world per case: one engine at a time, so the fixture's goes first.
    void dropWorld() { held_.reset(); }

    std::optional<TestWorld> held_{std::in_place, HARBOR_FIXTURE_DIR};
    TestWorld& world = *held_;
    IngameUiManager* hud = nullptr;
};

} // namespace hp::test
