// The game state: first-run keys, the wipe, and the delayed scene change.
#include "game/core/GameManager.h"

#include "game/GameClasses.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Holds no world of its own: the tests need different asset directories, and some start the game
// twice on the same stored data, so each builds its worlds itself.
class GameState : public ::testing::Test {
  protected:
    void SetUp() override { registerGameClasses(); }

    // A first run stores the coins, ship 0 as owned (0) and ships 1 to 4 as locked (1). The number
    // of coins is a parameter because the scene decides it.
    static void expectFirstRunKeys(Prefs& p, int coins) {
        EXPECT_EQ(p.getInt("TotalCoins"), coins);
        EXPECT_EQ(p.getInt("TruckId0"), 0);
        for (const char* key : {"TruckId1", "TruckId2", "TruckId3", "TruckId4"})
            EXPECT_EQ(p.getInt(key), 1) << key;
    }
};

TEST_F(GameState, FirstLaunchWritesCoinsAndLocksOnceAndOnlyOnce) {
    // Both worlds use this directory. The inner scope ends the first launch before the second one
    // opens the same data.
    TempDir data;
    {
        TestWorld world(HARBOR_ASSET_DIR, &data.path());
        world.load("Splash");
        ASSERT_TRUE(GameManager::instance);
        world.frame();
        expectFirstRunKeys(world.prefs(), 100000);
        EXPECT_FALSE(world.prefs().hasKey("TruckID")); // the selected ship is another key
        // Six keys are TotalCoins and the five TruckId entries, so nothing else may be written on
        // a first run.
        EXPECT_EQ(world.prefs().size(), 6u);
        world.prefs().setInt("TotalCoins", 40); // spent some
        world.prefs().setInt("TruckId2", 0);    // bought ship 2
    }
    TestWorld again(HARBOR_ASSET_DIR, &data.path());
    again.load("Splash");
    again.frame();
    EXPECT_EQ(again.prefs().getInt("TotalCoins"), 40);
    EXPECT_EQ(again.prefs().getInt("TruckId2"), 0);
}

TEST_F(GameState, SceneSetsTheGrantAndTheSelectedShipKeyIsSeparate) {
    TestWorld world(HARBOR_FIXTURE_DIR);
    // "TruckID" holds the chosen ship and "TruckId3" the lock of ship 3; they differ in the case
    // of one letter as well as the number. Choosing ship 3 must neither count as an earlier run
    // nor unlock it.
    world.prefs().setInt("TruckID", 3); // a ship chosen, yet no coins stored: still a first run
    world.load("Boot");
    world.frame();
    expectFirstRunKeys(world.prefs(), 500);
    EXPECT_EQ(world.prefs().getInt("TruckID"), 3);
    EXPECT_EQ(world.prefs().getInt("TruckId3"), 1);
}

TEST_F(GameState, DeleteDataStartsEveryLaunchFromTheFirstRun) {
    TempDir data;
    for (int launch = 0; launch < 2; ++launch) {
        TestWorld world(HARBOR_FIXTURE_DIR, &data.path());
        // Written before the load so that the wipe has something to remove. Without it the stored
        // 7 coins would mark this as a later run and stay. TotalLevelUnlocked is not a first-run
        // key, so it must be gone and not just reset.
        world.prefs().setInt("TotalCoins", 7);
        world.prefs().setInt("TotalLevelUnlocked", 5);
        world.prefs().setInt("TruckId1", 0);
        world.load("Wipe");
        world.frame();
        expectFirstRunKeys(world.prefs(), 100000);
        EXPECT_FALSE(world.prefs().hasKey("TotalLevelUnlocked")) << launch;
    }
}

TEST_F(GameState, ChangeSceneLoadsAfterATenthOfAGameSecondAndSurvivesTheLoad) {
    TestWorld world(HARBOR_FIXTURE_DIR);
    world.load("Boot");
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    gm->startSequence("changeScene", MethodArg::of(std::string_view("Harbour")));
    world.advance(0.08);
    EXPECT_EQ(world.engine().scenes().activeName(), "Boot");
    world.advance(0.04); // 0.1 s has passed: the load is requested, and happens the next frame
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Harbour");
    EXPECT_NE(world.find("Quay"), nullptr);
    EXPECT_EQ(GameManager::instance.get(), gm); // kept across the load
    EXPECT_EQ(world.find("GameManager"), &gm->gameObject());
}

TEST_F(GameState, ChangeSceneNeverHappensWithTimeStopped) {
    TestWorld world(HARBOR_FIXTURE_DIR);
    world.load("Boot");
    world.engine().time().timeScale = 0.0f;
    GameManager::instance->startSequence("changeScene", MethodArg::of(std::string_view("Harbour")));
    world.advance(5.0);
    EXPECT_EQ(world.engine().scenes().activeName(), "Boot");
    world.engine().time().timeScale = 1.0f;
    // The sequence is not started again: the wait was only held up while game time stood still,
    // and 0.2 s of running time is enough to finish it.
    world.advance(0.2);
    EXPECT_EQ(world.engine().scenes().activeName(), "Harbour");
}

} // namespace
} // namespace hp::test
