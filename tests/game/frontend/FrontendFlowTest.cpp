// The program's own way through the front end from a fresh store: the splash's intro, the
// menu's tap to continue, the free ship, the first level's brief and the loading screen into it.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/hud/IngameUiManager.h"
#include "platform/ui/Button.h"

namespace hp::test {
namespace {

TEST(FrontendFlow, FromLaunchThroughTheMenusIntoTheFirstLevel) {
    registerGameClasses();
    TestWorld world;
    auto scene = [&] { return world.engine().scenes().activeName(); };
    const int before = LevelSelectionScript::levelIndexNo;
    world.engine().scenes().load(0); // what the program opens at launch
    world.frame();
    ASSERT_EQ(scene(), "Splash");
    for (int i = 0; i < 600 && scene() == "Splash"; ++i) world.frame(); // the intro, then the promotion
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(world.prefs().getInt("FirstRun"), 1);
    EXPECT_EQ(world.prefs().getInt("TotalCoins"), 100000);

    world.advance(3.2);
    ASSERT_NE(world.find("MenuCanvas/Title"), nullptr) << "the title is up";
    world.find("MenuCanvas/TapToContinue")->getComponent<Button>()->click();
    world.advance(0.2);
    ASSERT_EQ(scene(), "ShipSelection");

    // The free launch is owned: play it, pick the first level, read its brief and go.
    auto press = [&](const char* path) {
        GameObject* button = world.find(path);
        ASSERT_NE(button, nullptr) << path;
        button->getComponent<Button>()->click();
        world.advance(0.3);
    };
    world.advance(1.0);
    press("Canvas/Deck/Owned/PlayBtn");
    ASSERT_EQ(scene(), "LevelSelection");
    EXPECT_EQ(world.prefs().getInt("TruckID"), 0);
    world.advance(1.0);
    press("Canvas/Grid/Level1");
    press("Canvas/LevelSelectPoup/InfoPanel/PlayButton");
    ASSERT_EQ(scene(), "Loading");
    EXPECT_EQ(LevelSelectionScript::levelIndexNo, 1);
    for (int i = 0; i < 600 && scene() == "Loading"; ++i) world.frame();
    EXPECT_EQ(scene(), "Level1");
    world.frame();
    EXPECT_NE(IngameUiManager::instance.get(), nullptr);
    LevelSelectionScript::levelIndexNo = before;
}

} // namespace
} // namespace hp::test
