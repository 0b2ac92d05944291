// The tutorial level played end to end by the autopilot from a first launch: every hint comes
// up and goes again as the pilot uses the controls, the ship parks, and the tutorial is marked
// done.
#include <gtest/gtest.h>

#include <cstdio>

#include "GameClasses.h"
#include "TestWorld.h"
#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "frontend/LevelSelectionScript.h"
#include "hud/HelpManager.h"
#include "hud/IngameUiManager.h"
#include "physics/Rigidbody.h"
#include "runtime/Time.h"
#include "store/GameStore.h"
#include "ui/Image.h"

namespace hp::test {
namespace {

struct ChosenLevel {
    int before = LevelSelectionScript::levelIndexNo;
    explicit ChosenLevel(int n) { LevelSelectionScript::levelIndexNo = n; }
    ~ChosenLevel() { LevelSelectionScript::levelIndexNo = before; }
};

TEST(Level1Flow, AutopilotSailsTheTutorialToTheBerthAndMarksItDone) {
    registerGameClasses();
    TestWorld world;
    ChosenLevel level(1);
    world.load("Splash");
    world.load("Level1");
    EXPECT_EQ(world.prefs().getInt("TutorialComplete"), 0);
    IngameUiManager* hud = IngameUiManager::instance.get();
    HelpManager* help = HelpManager::instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(help, nullptr);
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);

    const double limit = 400.0;
    double parkedAt = -1.0, lastReport = 0.0;
    auto now = [&] { return world.engine().time().unscaledTime; };
    while (now() < limit && parkedAt < 0.0) {
        world.frame();
        if (hud->isGameOver) parkedAt = now();
        if (now() - lastReport >= 5.0) {
            lastReport = now();
            GameObject* ship = world.engine().findWithTag("Player");
            const glm::vec3 p = ship ? ship->transform().position() : glm::vec3(0.0f);
            std::printf("t=%.0f scale=%.2f point=%d pos=(%.0f, %.0f) fade=%d\n", now(), Time::timeScale(),
                        pilot.nextPoint(), p.x, p.z, help && help->faded && help->faded->enabled());
        }
    }
    ASSERT_GE(parkedAt, 0.0) << "the ship never settled in the berth";
    EXPECT_FALSE(hud->levelFailedScreen && hud->levelFailedScreen->activeSelf()) << hud->levelFailText;
    EXPECT_EQ(world.prefs().getInt("TutorialComplete"), 1);
    EXPECT_EQ(hud->coins, 300) << "three medals on the course";
}

} // namespace
} // namespace hp::test
