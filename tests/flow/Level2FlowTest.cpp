// Level 2 played end to end as shipped: from the first scene into the level, sailed by the
// autopilot through the channel and over the medals into the berth, to the complete screen.
#include <gtest/gtest.h>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "game/camera/CamSwitchManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"

namespace hp::test {
namespace {

TEST(Level2Flow, AutopilotParksAndTheCompleteScreenPaysOut) {
    registerGameClasses();
    TestWorld world;
    ChosenLevel level(2);
    world.load("Splash");
    const int purse = GameStore::getInt("TotalCoins");
    ASSERT_GT(purse, 0) << "the first scene's game state opens the purse";
    GameStore::setInt("TotalLevelUnlocked", 1);

    LogCapture log;
    world.load("Level2");
    IngameUiManager* hud = IngameUiManager::instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->levelCompleteScreen.get(), nullptr);
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);

    const double limit = 150.0;
    double parkedAt = -1.0, shownAt = -1.0;
    auto now = [&] { return world.engine().time().unscaledTime; };
    while (now() < limit && (shownAt < 0.0 || now() < shownAt + 4.0)) {
        world.frame();
        if (parkedAt < 0.0 && hud->isGameOver) parkedAt = now();
        if (shownAt < 0.0 && hud->levelCompleteScreen->activeSelf()) shownAt = now();
    }
    ASSERT_GE(parkedAt, 0.0) << "the ship never settled in the berth";
    ASSERT_FALSE(hud->levelFailedScreen && hud->levelFailedScreen->activeSelf());
    EXPECT_TRUE(pilot.arrived());
    ASSERT_GE(shownAt, 0.0) << "no complete screen after parking";
    EXPECT_NEAR(shownAt - parkedAt, 3.0, 0.1);

    EXPECT_EQ(hud->coins, 300) << "three medals on the course";
    EXPECT_EQ(hud->total_coins, hud->coins + hud->bonus_coins);
    EXPECT_EQ(GameStore::getInt("TotalCoins"), purse + hud->total_coins);
    EXPECT_EQ(GameStore::getInt("TotalLevelUnlocked"), 2);
    EXPECT_GE(log.count("inside captainArrival"), 1) << "the captain greets the berth";

    // No storm here and no level manager: the views' lightning stays as authored, off.
    const CamSwitchManager* cams = CamSwitchManager::instance.get();
    ASSERT_NE(cams, nullptr);
    for (const Ref<GameObject>& view : {cams->top_camera, cams->cabin_camera, cams->OrbitCamera, cams->CabinCanvas})
        EXPECT_FALSE(view->transform().child(0)->gameObject().activeSelf()) << view->name();
}

} // namespace
} // namespace hp::test
