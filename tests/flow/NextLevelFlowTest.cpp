// Levels sailed one after another the way a player goes on: the complete panel's NEXT, tapped
// as a finger would, takes the game from Level 2 into Level 3 in the same run, and the second
// level is won as it is when started on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "game/hud/IngameUiManager.h"
#include "platform/store/GameStore.h"

namespace hp::test {
namespace {

struct Outcome {
    bool parked = false, shown = false, failed = false, arrived = false;
    int coins = 0;
};

// Sails the level in play with a fresh pair of hands until its complete screen has stood a
// while, or the clock has run out.
Outcome sail(TestWorld& world, double seconds) {
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud || !hud->levelCompleteScreen) return {};
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    const auto now = [&] { return world.engine().time().unscaledTime; };
    const double limit = now() + seconds;
    double shownAt = -1.0;
    Outcome o;
    while (now() < limit && (shownAt < 0.0 || now() < shownAt + 4.0)) {
        world.frame();
        o.parked = o.parked || hud->isGameOver;
        if (shownAt < 0.0 && hud->levelCompleteScreen->activeSelf()) shownAt = now();
        o.failed = o.failed || (hud->levelFailedScreen && hud->levelFailedScreen->activeSelf());
    }
    o.shown = shownAt >= 0.0;
    o.arrived = pilot.arrived();
    o.coins = hud->coins;
    return o;
}

TEST(NextLevelFlow, NextOnTheCompletePanelSailsLevel2ThenLevel3InOneRun) {
    registerGameClasses();
    TestWorld world;
    ChosenLevel level(2);
    world.load("Splash");
    GameStore::setInt("TotalLevelUnlocked", 1);
    world.load("Level2");

    const Outcome first = sail(world, 150.0);
    ASSERT_TRUE(first.parked && first.shown && !first.failed) << "Level2 was not won";
    EXPECT_EQ(first.coins, 300);

    // NEXT tapped on the screen through the input system, as the player's finger would, once
    // the panel's buttons have grown in.
    GameObject* next = world.find("HUD/Complete/Body/Next");
    ASSERT_NE(next, nullptr);
    for (int i = 0; i < 1000 && next->transform().localScale() != glm::vec3(1.0f); ++i) world.frame();
    std::vector<std::string> errors;
    const double at = world.engine().time().unscaledTime + 0.1;
    InputScriptPlayer finger(world.engine(), world.input(), world.host().ui(),
                             parseInputScript(std::to_string(at) + " button HUD/Complete/Body/Next\n", "next", errors));
    ASSERT_TRUE(errors.empty());
    for (int i = 0; i < 100 && world.engine().scenes().activeName() != "Level3"; ++i) world.frame();
    ASSERT_EQ(world.engine().scenes().activeName(), "Level3");
    world.frame();
    ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
    const int purse = GameStore::getInt("TotalCoins");

    const Outcome second = sail(world, 200.0);
    EXPECT_TRUE(second.parked) << "the ship never settled in Level3's berth";
    EXPECT_FALSE(second.failed);
    EXPECT_TRUE(second.arrived);
    ASSERT_TRUE(second.shown) << "no complete screen after Level3";
    EXPECT_EQ(second.coins, 300) << "three medals on the second course too";
    EXPECT_EQ(GameStore::getInt("TotalLevelUnlocked"), 3);
    EXPECT_GT(GameStore::getInt("TotalCoins"), purse);
}

// The sea runs on the level's own clock: a level entered after minutes of play meets the same
// swell as one entered at once, so the autopilot's course takes every medal either way.
TEST(NextLevelFlow, ALevelEnteredLatePlaysAsOneEnteredAtOnce) {
    registerGameClasses();
    TestWorld world;
    ChosenLevel level(3);
    world.load("Splash");
    GameStore::setInt("TotalLevelUnlocked", 2);
    world.advance(124.6); // as long as Level 2 takes, in the menus
    world.load("Level3");
    const Outcome late = sail(world, 200.0);
    EXPECT_TRUE(late.parked && late.shown && !late.failed);
    EXPECT_EQ(late.coins, 300);
}

} // namespace
} // namespace hp::test
