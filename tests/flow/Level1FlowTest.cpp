// The tutorial level played end to end by the autopilot from a first launch: every hint comes
// up and goes again as the pilot uses the controls, the ship parks, and the tutorial is marked
// done.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/hud/HelpManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Time.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

// Holds the static level number for one scope. The member initialiser saves the old number before
// the constructor body overwrites it, and the destructor puts it back even when a failed ASSERT
// returns early.
struct ChosenLevel {
    int before = LevelSelectionScript::levelIndexNo;
    explicit ChosenLevel(int n) { LevelSelectionScript::levelIndexNo = n; }
    ~ChosenLevel() { LevelSelectionScript::levelIndexNo = before; }
};

TEST(Level1Flow, AutopilotSailsTheTutorialToTheBerthAndMarksItDone) {
    struct Case {
        const char* what;
        bool done; // "TutorialComplete" already 1
    };
    for (const Case c : {Case{"first launch", false}, Case{"tutorial done before", true}}) {
        SCOPED_TRACE(c.what);
        registerGameClasses();
        TestWorld world;
        ChosenLevel level(1);
        world.load("Splash");
        // Has to be stored before Level1 loads, so that the level starts with the tutorial already
        // done.
        if (c.done) world.prefs().setInt("TutorialComplete", 1);
        world.load("Level1");
        IngameUiManager* hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        // Holds in both cases this early; in the "done before" case the instance is gone by the
        // end of the run.
        ASSERT_NE(HelpManager::instance.get(), nullptr);
        InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
        Autopilot pilot(world.engine(), hands);

        double parkedAt = -1.0, slowSeconds = 0.0;
        bool overlaySeen = false;
        auto now = [&] { return world.engine().time().unscaledTime; };
        // Unscaled time keeps the limits in real seconds while a hint slows the game. Parking at
        // 90 s, for example, ends the loop at about 94 s; never parking ends it at 400 s.
        while (now() < 400.0 && (parkedAt < 0.0 || now() < parkedAt + 4.0)) {
            world.frame();
            if (parkedAt < 0.0 && hud->isGameOver) parkedAt = now();
            // Each slowed frame counts as 1/60 s, so 30 of them add half a second.
            if (Time::timeScale() < 1.0f) slowSeconds += 1.0 / 60.0;
            // Fetched anew every frame because the instance can disappear during the run.
            if (HelpManager* help = HelpManager::instance.get())
                overlaySeen = overlaySeen || (help->faded && help->faded->enabled());
        }
        ASSERT_GE(parkedAt, 0.0) << "the ship never settled in the berth";
        EXPECT_FALSE(hud->levelFailedScreen && hud->levelFailedScreen->activeSelf()) << hud->levelFailText;
        EXPECT_TRUE(pilot.arrived());
        EXPECT_EQ(world.prefs().getInt("TutorialComplete"), 1);
        EXPECT_EQ(hud->coins, 300) << "three medals on the course";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "every slow hint was answered";
        if (c.done) {
            EXPECT_EQ(HelpManager::instance.get(), nullptr) << "the level plays like any other";
            // Exact comparison works here: the sum stays at zero unless some frame was slowed.
            EXPECT_EQ(slowSeconds, 0.0);
            EXPECT_FALSE(overlaySeen);
        } else {
            EXPECT_NE(HelpManager::instance.get(), nullptr);
            EXPECT_GT(slowSeconds, 0.0);
            EXPECT_TRUE(overlaySeen);
        }
    }
}

} // namespace
} // namespace hp::test
