// The program's own way through the front end from a fresh store: the splash's intro, the
// menu's tap to continue towards ship selection, and the loading screen into the chosen level.
#include <gtest/gtest.h>

#include "GameClasses.h"
#include "TestWorld.h"
#include "frontend/LevelSelectionScript.h"
#include "hud/IngameUiManager.h"
#include "ui/Button.h"

namespace hp::test {
namespace {

TEST(FrontendFlow, SplashMenuShipSelectionAndLoadingIntoLevel2) {
    registerGameClasses();
    TestWorld world;
    auto scene = [&] { return world.engine().scenes().activeName(); };
    world.engine().scenes().load(0); // what the program opens at launch
    world.frame();
    ASSERT_EQ(scene(), "Splash");
    for (int i = 0; i < 400 && scene() == "Splash"; ++i) world.frame();
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(world.prefs().getInt("FirstRun"), 1);
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 100000);

    world.advance(3.2);
    ASSERT_NE(world.find("MenuCanvas/Title"), nullptr) << "the title is up";
    world.find("MenuCanvas/TapToContinue")->getComponent<Button>()->click();
    world.advance(0.2);
    EXPECT_EQ(scene(), "ShipSelection"); // built on its own branch: here only the request counts

    const int before = LevelSelectionScript::levelIndexNo;
    LevelSelectionScript::levelIndexNo = 2; // what level selection leaves behind
    world.load("Loading");
    for (int i = 0; i < 400 && scene() == "Loading"; ++i) world.frame();
    EXPECT_EQ(scene(), "Level2");
    world.frame();
    EXPECT_NE(IngameUiManager::instance.get(), nullptr);
    LevelSelectionScript::levelIndexNo = before;
}

} // namespace
} // namespace hp::test
