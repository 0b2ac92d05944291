// How a level ends: the complete panel and its scoring, the two failure presentations.
#include "HudWorld.h"

#include "platform/runtime/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/water/Buoyancy.h"

namespace hp::test {
namespace {

using Outcome = HudWorld;

// Counts the stars that are switched on. findAny also returns inactive objects, so a star not yet
// earned adds 0 here.
int starsShown(TestWorld& w) {
    int n = 0;
    for (const char* s : {"Star1", "Star2", "Star3"}) n += w.engine().findAny(s)->activeSelf() ? 1 : 0;
    return n;
}

// The run earns 200 coins plus a bonus of 50, so a purse of 1000 ends at 1250. Finishing level 3
// with 2 unlocked raises the unlock to 3. The checks at 2.95 s and 3.05 s enclose the three-second
// delay of the panel.
TEST_F(Outcome, TheCompletePanelComesThreeSecondsAfterParkingAndCreditsThePurseWithTheUnlock) {
    start({{"Music", 1}, {"TotalCoins", 1000}, {"TotalLevelUnlocked", 2}});
    hud->coins = 200;
    hud->startSequence("showLevelCompleteScreen");
    hud->isGameOver = true;
    const float fuel = hud->newValue;
    world.advance(2.95);
    GameObject& panel = *world.engine().findAny("Complete");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(hud->newValue, fuel); // the gauges froze
    world.advance(0.1);
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(sound("Sea").volume(), 0.0f);
    world.frame(); // the panel starts
    // The purse is already complete here, before the count-up on the panel begins. The animation
    // only shows the numbers, and the last check makes sure it adds nothing to the store.
    EXPECT_EQ(world.prefs().getInt("TotalLevelUnlocked"), 3);
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 1250) << "coins and unlock commit together";
    EXPECT_FLOAT_EQ(hud->MainViewScroll->value(), 0.5f);
    EXPECT_FLOAT_EQ(hud->CabinViewScroll->value(), 0.5f);
    EXPECT_EQ(hud->total_coins, 250);
    EXPECT_EQ(world.engine().findAny("Bonus")->getComponent<Text>()->text(), "50");
    world.advance(1.6); // 4.5 s after parking: both stars of two medals
    EXPECT_EQ(starsShown(world), 2);
    world.advance(1.1); // the count-up has started
    world.advance(6.0);
    EXPECT_EQ(world.engine().findAny("Score")->getComponent<Text>()->text(), "200");
    EXPECT_EQ(world.engine().findAny("Total")->getComponent<Text>()->text(), "250");
    // Full scale means the buttons have finished appearing.
    for (const char* b : {"HUD/Complete/Home", "HUD/Complete/Retry", "HUD/Complete/Next"})
        EXPECT_EQ(world.find(b)->transform().localScale(), glm::vec3(1.0f)) << b;
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 1250); // credited once
}

// 2147483600 plus the 250 earned would be 203 above the largest int, 2147483647, so the sum is
// held there. The unlock must still be stored.
TEST_F(Outcome, AFullPurseStaysAtItsTopInsteadOfWrappingNegative) {
    start({{"TotalCoins", 2147483600}, {"TotalLevelUnlocked", 2}});
    hud->coins = 200;
    hud->startSequence("showLevelCompleteScreen");
    hud->isGameOver = true;
    world.advance(4.0);
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 2147483647);
    EXPECT_EQ(world.prefs().getInt("TotalLevelUnlocked"), 3);
}

// Up to 100 coins give one star, 101 to 200 two, and 201 or more three. The unlock rises only when
// the level finished is one above it, as with 3 after 2 or 8 after 7. Replaying level 1 changes
// nothing, and levels 9 and 10 leave it at 8 and 9. The best stars are only ever raised: two stars
// against a record of three keep the three.
TEST_F(Outcome, StarsByCoinsAndTheUnlockRule) {
    dropWorld();
    struct Case {
        int coins, level, unlocked, stars, unlockedAfter;
        int bestBefore = 0, bestAfter = 0; // the level's best stars in the store
    };
    const Case cases[] = {
        {0, 3, 2, 1, 3, 0, 1},   {100, 1, 2, 1, 2, 0, 1}, {101, 3, 3, 2, 3, 3, 3}, // a poorer run keeps the record
        {200, 8, 7, 2, 8, 1, 2}, {201, 9, 8, 3, 8, 0, 3}, {300, 10, 9, 3, 9, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        TestWorld w{HARBOR_FIXTURE_DIR};
        // The chosen level is set before the load. The scene is Level3 in each case, so the rules
        // must follow this number and not the scene's name.
        level = c.level;
        w.prefs().setInt("TotalLevelUnlocked", c.unlocked);
        w.prefs().setInt("TotalCoins", 0);
        w.prefs().setInt("LevelStars" + std::to_string(c.level), c.bestBefore);
        w.load("Level3");
        w.frame();
        IngameUiManager* u = IngameUiManager::instance.get();
        u->coins = c.coins;
        u->isGameOver = true;
        u->startSequence("showLevelCompleteScreen");
        // Long enough for the three-second delay, the stars and the count-up to finish, so the
        // texts hold their final values.
        w.advance(10.0);
        EXPECT_EQ(starsShown(w), c.stars);
        EXPECT_EQ(w.prefs().getInt("TotalLevelUnlocked"), c.unlockedAfter);
        EXPECT_EQ(w.prefs().getInt("TotalCoins"), c.coins + 50);
        EXPECT_EQ(w.prefs().getInt("LevelStars" + std::to_string(c.level)), c.bestAfter);
        EXPECT_EQ(w.engine().findAny("Total")->getComponent<Text>()->text(), std::to_string(c.coins + 50));
    }
}

TEST_F(Outcome, CompletePanelButtons) {
    start({{"Music", 1}});
    hud->startSequence("showLevelCompleteScreen");
    world.advance(3.1);
    auto* panel = world.engine().findAny("Complete")->getComponent<levelCompleteScript>();
    LogCapture log;
    // NEXT raises the chosen level from 3 to 4 and restores the sea at once, while the scene
    // itself changes in the next frame.
    panel->OnButtonClick("NEXT");
    EXPECT_EQ(level, 4);
    EXPECT_EQ(log.count("IndexNO after next= 4"), 1);
    EXPECT_EQ(sound("Sea").volume(), 1.0f);
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Level4");
    EXPECT_EQ(interstitials, 1);
}

TEST_F(Outcome, RetryFromTheCompletePanelBringsTheSeaBackForTheReplayedLevel) {
    start({{"Music", 1}});
    hud->startSequence("showLevelCompleteScreen");
    world.advance(3.1);
    EXPECT_EQ(sound("Sea").volume(), 0.0f);
    // The panel has only turned the volume down. Muting the source as well makes the test cover
    // both, since RETRY has to undo each of them.
    sound("Sea").setMute(true);
    world.engine().findAny("Complete")->getComponent<levelCompleteScript>()->OnButtonClick("RETRY");
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Level3");
    EXPECT_FALSE(sound("Sea").mute());
    EXPECT_EQ(sound("Sea").volume(), 1.0f); // the kept sound manager would otherwise stay silent
}

TEST_F(Outcome, NextAfterTheLastLevelGoesHomeInsteadOfAMissingScene) {
    // Set before the level starts. NEXT still counts up to 11, but as no such level exists the
    // menu is loaded, with its music at the same volume as after the pause pop-up's home button.
    level = 10;
    start();
    hud->startSequence("showLevelCompleteScreen");
    world.advance(3.1);
    world.engine().findAny("Complete")->getComponent<levelCompleteScript>()->OnButtonClick("NEXT");
    world.frame();
    EXPECT_EQ(level, 11);
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu");
    EXPECT_FLOAT_EQ(sound("Music").volume(), 0.35f);
}

// Both failures switch to camera 3 about 1.5 s after the gauge ran out and show the panel at about
// 3.5 s; the checks stand just before and after each. They differ in the ship: out of fuel it
// keeps its controller and buoyancy, while a burst engine turns both off and shows the blast.
TEST_F(Outcome, FuelAndDamageFailuresPresentDifferentlyOnTheSameTimeline) {
    dropWorld();
    struct Case {
        bool fuel, hull;
        bool fuelOver;
        const char* text;
    };
    const Case cases[] = {
        {true, false, true, "Your Ship Fuel is Over!!"},
        {false, true, false, "Engine Burst, Leave the Ship now!!"},
        {true, true, true, "Your Ship Fuel is Over!!"}, // both in one frame: the fuel presentation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestWorld w{HARBOR_FIXTURE_DIR};
        // The counter belongs to the fixture and outlives each case's world, so it starts again
        // from 0 here.
        cameraSwitches = 0;
        w.prefs().setInt("Music", 1);
        w.load("Level3");
        w.frame();
        IngameUiManager* u = IngameUiManager::instance.get();
        // Both gauges are emptied before the same frame, so in the third case that one step finds
        // fuel and hull gone together.
        if (c.fuel) u->newValue = 0.0001f;
        if (c.hull) u->damageControl(1.0f);
        w.frame();
        ASSERT_TRUE(u->isGameOver);
        EXPECT_EQ(u->isFuelOver, c.fuelOver);
        w.advance(1.45);
        EXPECT_EQ(u->camCount, 0);
        w.advance(0.1);
        EXPECT_EQ(u->camCount, 3);
        EXPECT_EQ(cameraSwitches, 1);
        EXPECT_EQ(u->levelFailText, c.text);
        auto* boat = u->playerObj->getComponent<BoatController>();
        EXPECT_EQ(boat->blastEffect->activeSelf(), !c.fuelOver);
        EXPECT_EQ(boat->enabled(), c.fuelOver);
        EXPECT_EQ(u->playerObj->getComponent<Buoyancy>()->enabled(), c.fuelOver);
        GameObject& panel = *w.engine().findAny("Failed");
        w.advance(1.85);
        EXPECT_FALSE(panel.activeSelf());
        w.advance(0.2);
        EXPECT_TRUE(panel.activeSelf());
        // The panel tells the player which gauge ran out.
        EXPECT_EQ(w.find("Failed/Body/Reason")->getComponent<Text>()->text(), c.text);
        w.frame();
        EXPECT_FLOAT_EQ(u->MainViewScroll->value(), 0.5f);
        // Leaves time for a second presentation to show itself, above all in the case where both
        // gauges ran out.
        w.advance(5.0);
        EXPECT_EQ(cameraSwitches, 1); // one presentation only
    }
}

// The panel is switched on directly, without playing through a failure, and gets one frame to
// start before its button is pressed. Another frame then carries out the scene change.
TEST_F(Outcome, FailedPanelButtonsLeadHomeBackOrToShipSelection) {
    dropWorld();
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"HOME", "Menu"}, Case{"RETRY", "Level3"}, Case{"NEXT", "ShipSelection"}}) {
        TestWorld w{HARBOR_FIXTURE_DIR};
        w.load("Level3");
        w.engine().findAny("Failed")->setActive(true);
        w.frame();
        w.engine().findAny("Failed")->getComponent<LevelFailScript>()->OnButtonClick(c.button);
        w.frame();
        EXPECT_EQ(w.engine().scenes().activeName(), c.scene) << c.button;
    }
    // One advertisement per button, added up over the three worlds because the counter sits in the
    // fixture.
    EXPECT_EQ(interstitials, 3);
}

} // namespace
} // namespace hp::test
