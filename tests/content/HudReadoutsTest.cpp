// The HUD's strip of figures on a shipped level: the clock in game time, the ship's speed in
// knots and her distance to the berth, standing still once the level is decided.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/hud/IngameUiManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

TEST(HudReadouts, ClockSpeedAndDistanceFollowTheRunAndStopWithIt) {
    registerGameClasses();
    TestWorld world(HARBOR_ASSET_DIR);
    world.load("Splash");
    prepareDirectScene("Level2");
    world.load("Level2");
    auto text = [&](const char* cell) {
        return world.find(std::string("HUD/Readouts/") + cell + "/Value")->getComponent<Text>()->text();
    };
    IngameUiManager* hud = IngameUiManager::instance.get();
    ASSERT_NE(hud, nullptr);
    world.advance(2.0, 0.1f);
    EXPECT_EQ(text("Speed"), "0.0 kn") << "at rest at the start";

    hud->MainViewScroll->setValue(1.0f); // full ahead on the lever
    world.advance(19.5, 0.1f);
    ASSERT_FALSE(hud->isGameOver);
    EXPECT_EQ(text("Time"), "0:21");
    const GameObject* ship = hud->playerObj.get();
    const glm::vec3 v = ship->getComponent<Rigidbody>()->velocity();
    const double knots = std::hypot(v.x, v.z) * 1.943844;
    EXPECT_GT(knots, 1.0);
    EXPECT_NEAR(std::stod(text("Speed")), knots, 0.06);
    const GameObject* berth = world.engine().findWithTag("Parking");
    ASSERT_NE(berth, nullptr);
    const glm::vec3 d = berth->transform().position() - ship->transform().position();
    EXPECT_NEAR(std::stod(text("Berth")), std::hypot(d.x, d.z), 0.51);

    hud->isGameOver = true;
    const std::string clock = text("Time");
    world.advance(3.0, 0.1f);
    EXPECT_EQ(text("Time"), clock) << "the clock stops with the run";
}

} // namespace
} // namespace hp::test
