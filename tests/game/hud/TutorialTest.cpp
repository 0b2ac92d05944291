// The tutorial controller on a small level: whether it runs at all, each hint by name, the
// overlay's dismissals and the slow motion that waits for the player's control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/hud/HelpManager.h"
#include "game/core/TutorialHints.h"
#include "game/hud/IngameUiManager.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace hp::test {
namespace {

// Every object the controller holds, a HUD with the lever and the wheel, the radar camera.
constexpr const char* kLevel = R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "SoundManager", "notificationSound": "SoundManager/Note"}],
     "children": [{"name": "Note", "components": [{"type": "AudioSource", "clip": "notification", "playOnAwake": false}]}]},
    {"name": "PlayerPos", "position": [0, 0.3, 0]},
    {"name": "RadarCam", "components": [{"type": "Camera"}]},
    {"name": "Cams", "components": [{"type": "CamSwitchManager", "RadarCam": "RadarCam"}]},
    {"name": "HUD", "components": [{"type": "Canvas"}, {"type": "IngameUiManager", "SteeringWheel": "HUD/Wheel"}],
     "children": [
        {"name": "Faded", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
        {"name": "TopBar", "components": [{"type": "RectTransform"}]},
        {"name": "Lever", "components": [{"type": "RectTransform", "sizeDelta": [100, 300]},
            {"type": "Slider", "direction": "BottomToTop", "value": 0.75}, {"type": "InputAxisScrollbar"}]},
        {"name": "Stop", "components": [{"type": "RectTransform"}]},
        {"name": "Wheel", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "SteeringWheel"}]},
        {"name": "Cam", "components": [{"type": "RectTransform"}]},
        {"name": "Horn", "components": [{"type": "RectTransform"}, {"type": "Image"}],
         "children": [{"name": "Pointer", "components": [{"type": "RectTransform"}]}]},
        {"name": "PauseBtn", "components": [{"type": "RectTransform"}]},
        {"name": "StarTray", "components": [{"type": "RectTransform"}]}]},
    {"name": "Hints", "children": [
        {"name": "MinMap", "active": false}, {"name": "ParkingHelp", "active": false}, {"name": "FuelHelp", "active": false},
        {"name": "PauseHelp", "active": false}, {"name": "StarText", "active": false}, {"name": "HornHelp", "active": false},
        {"name": "DamageHelp", "active": false}, {"name": "DestinationHelp", "active": false}]},
    {"name": "IntroCam"},
    {"name": "HelpColliders"},
    {"name": "Tutorial", "components": [{"type": "HelpManager", "faded": "HUD/Faded", "TopDamageBar": "HUD/TopBar",
        "Throttle": "HUD/Lever", "Break": "HUD/Stop", "Steer": "HUD/Wheel", "Camera": "HUD/Cam", "Horn": "HUD/Horn",
        "MinMap": "Hints/MinMap", "ParkingHelp": "Hints/ParkingHelp", "PauseBtn": "HUD/PauseBtn",
        "fuelHelp": "Hints/FuelHelp", "PauseHelp": "Hints/PauseHelp", "collectStarText": "Hints/StarText",
        "starBlankTray": "HUD/StarTray", "hornHelp": "Hints/HornHelp", "introCam": "IntroCam",
        "DamageHelp": "Hints/DamageHelp", "destinationHelp": "Hints/DestinationHelp", "helpColliders": "HelpColliders"}]}
]})";

// The controls the tutorial hands out one by one.
const std::vector<const char*> kControls{"StarTray", "Cam", "Lever", "Wheel", "Stop", "PauseBtn", "TopBar", "Horn"};

// No world or controller exists until a test calls load(), so each test begins with it and may
// call it again for a fresh level. The helpers below dereference world without a check.
class Tutorial : public ::testing::Test {
protected:
    void SetUp() override { registerGameClasses(); }
    // Hints can leave the game at a tenth of its speed. The scale is set through a static
    // function, so it is put back to 1 here rather than carried into the next test.
    void TearDown() override {
        if (world) Time::setTimeScale(1.0f);
    }

    /// A fresh launch and level with "TutorialComplete" at `done` (-1: never stored), through
    /// its first frame.
    void load(int done = -1) {
        // A static flag outlives the world, so a new world alone would not act as a new launch.
        // Left true by an earlier test, it would make the steering dismissal do nothing.
        HelpManager::onlyOnce = false;
        // The old world has to be gone before the next one is built. Assigning the new one
        // directly would construct it while the old one still existed.
        world.reset();
        world = std::make_unique<TestWorld>();
        world->prefs().setInt("Music", 1);
        // With -1 the key stays absent, which is a different case from a stored 0: the top bar
        // then stays visible.
        if (done >= 0) world->prefs().setInt("TutorialComplete", done);
        const auto errors = world->loadText(kLevel);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // A plain pointer that owns nothing. It goes stale at the next load(), and also about a
        // second after load(1), when the finished controller removes itself.
        help = HelpManager::instance.get();
        ASSERT_NE(help, nullptr);
        // The first frame lets the controller set up the HUD before a test looks at it.
        world->frame();
    }
    // Finds inactive objects too, which the hidden hints need. The result is dereferenced
    // unchecked, so the name must exist in kLevel.
    GameObject& obj(const char* name) { return *world->engine().findAny(name); }
    bool active(const char* name) { return obj(name).activeSelf(); }
    // The overlay shows through its Image being enabled; the Faded object itself stays active, so
    // active("Faded") would tell nothing.
    bool overlay() { return obj("Faded").getComponent<Image>()->enabled(); }
    // Counts the one-shots playing at this moment, not those played so far. Tests therefore
    // compare it just before and just after a call, with no frames between.
    int chimes() { return world->host().audio().device().oneShotsPlaying(); }
    /// Zeroes the lever's axis, dismisses for `button` and tells whether the dismissal drove the
    /// lever (the axis then follows the lever's 0.75: 0.5).
    bool drives(const char* button) {
        // Zeroing first keeps a value from an earlier dismissal from passing as a new one. The
        // lever's 0..1 maps to an axis of -1..1, so 0.75 gives 0.75 * 2 - 1 = 0.5, which a float
        // holds exactly.
        Input::setAxis("Vertical", 0.0f);
        help->HideFaded(button);
        return Input::getAxis("Vertical") == 0.5f;
    }

    // Holds the key for three frames so that the wheel sees it turned over several updates. No
    // frame runs after the release; the caller has to advance the world for that.
    void turnWheel() {
        world->input().keyDown(Key::D);
        world->frames(3);
        world->input().keyUp(Key::D);
    }

    std::unique_ptr<TestWorld> world;
    HelpManager* help = nullptr;
};

TEST_F(Tutorial, CreationHandsOutTheControlsByHowFarThePlayerGot) {
    struct Case {
        int stored; // -1: never
        bool controls, topBar, introCam, colliders;
        int after; // stored afterwards
    };
    // Never stored hides every control but the top bar, a stored 0 hides the top bar as well, and
    // a stored 1 leaves everything in place and drops the intro camera and the help colliders.
    for (const Case c : {Case{-1, false, true, true, true, 0}, Case{0, false, false, true, true, 0},
                         Case{1, true, true, false, false, 1}}) {
        SCOPED_TRACE(c.stored);
        load(c.stored);
        // The top bar is left out because it does not follow the other controls: with nothing
        // stored they are hidden while it is shown. It has its own column.
        for (const char* n : kControls)
            if (std::string(n) != "TopBar") {
                EXPECT_EQ(active(n), c.controls) << n;
            }
        EXPECT_EQ(active("TopBar"), c.topBar);
        EXPECT_EQ(active("IntroCam"), c.introCam);
        EXPECT_EQ(active("HelpColliders"), c.colliders);
        EXPECT_EQ(world->prefs().getInt("TutorialComplete"), c.after);
        EXPECT_TRUE(TutorialHints::live);
        EXPECT_FALSE(active("RadarCam")) << "no radar while a tutorial controller lives";

        // The two advances straddle the one-second mark: at 0.9 s even a finished tutorial is
        // still alive, and at 1.1 s only an unfinished one is.
        world->advance(0.9);
        EXPECT_TRUE(TutorialHints::live);
        world->advance(0.2);
        EXPECT_EQ(bool(TutorialHints::live), c.stored != 1) << "a finished tutorial goes after 1 s";
        EXPECT_EQ(world->find("Tutorial") == nullptr, c.stored == 1);
        // The radar camera is held off by the living controller, so it comes on in the same case
        // in which the controller goes.
        EXPECT_EQ(active("RadarCam"), c.stored == 1);
    }
}

TEST_F(Tutorial, AFinishedTutorialLeavesTheLevelToPlayLikeAnyOther) {
    load(1);
    // Past the one second after which a finished controller goes. From here on the help pointer
    // must not be used.
    world->advance(1.1);
    ASSERT_FALSE(TutorialHints::live);
    const int before = chimes();
    // What the HUD and the volumes would ask of a tutorial now reaches nothing.
    if (TutorialHints* t = TutorialHints::live.get()) t->showTutorial("stop");
    // After a horn hint this press would bring up the throttle hint with its chime. With no
    // controller left, the checks below expect neither overlay, chime nor slow motion.
    IngameUiManager::instance->OnButtonClick("hornBtn");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(active("Stop") && active("Lever") && active("Wheel"));
    EXPECT_EQ(chimes(), before);
}

TEST_F(Tutorial, EachHintChimesShowsItsObjectsUnderTheOverlayAndSlowsTheGameWhereItTeaches) {
    struct Case {
        const char* name;
        // Shown lists what the hint must switch on and hidden what it must switch off. An empty
        // shown list also marks a name the controller does not know, for which no chime and no
        // overlay are expected.
        std::vector<const char*> shown, hidden;
        float scale;      // at once
        float scaleLater; // 2.5 s of real time later
        bool overlayLater;
        std::vector<const char*> kept{}; // showing before, and still
    };
    const Case cases[] = {
        {"fuel", {"FuelHelp"}, {}, 1.0f, 1.0f, true},
        {"steer", {"TopBar", "Wheel"}, {}, 1.0f, 0.1f, true}, // the wheel first, slow motion 1.5 s later
        {"throttle", {"Lever"}, {"Pointer"}, 1.0f, 1.0f, true},
        {"camera", {"Cam"}, {"StarTray"}, 0.1f, 0.1f, true},
        {"radar", {"MinMap", "RadarCam"}, {}, 1.0f, 1.0f, true, {"Lever"}}, // the lever stays: see HelpManager
        {"horn", {"HornHelp", "Horn"}, {}, 1.0f, 1.0f, true},
        {"parking", {"ParkingHelp"}, {}, 0.1f, 1.0f, false}, // 0.2 s of game time: 2 s of real time
        {"stop", {"Stop"}, {}, 0.1f, 0.1f, true},
        {"star", {"TopBar", "StarText", "StarTray"}, {"RadarCam"}, 1.0f, 1.0f, true},
        {"Steer", {}, {}, 1.0f, 1.0f, false}, // names are exact
        {"", {}, {}, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hints leave controls, overlay and time scale changed, so each case gets its own level.
        load();
        // Switched on by hand first, since an object that was already off would pass the check
        // without the hint doing anything.
        for (const char* n : c.hidden) obj(n).setActive(true);
        for (const char* n : c.kept) obj(n).setActive(true);
        const int before = chimes();
        help->showTutorial(c.name);
        const bool known = !c.shown.empty();
        // Read right after the call, before a frame can start or end another sound.
        EXPECT_EQ(chimes(), before + (known ? 1 : 0));
        EXPECT_EQ(overlay(), known);
        for (const char* n : c.shown) EXPECT_TRUE(active(n)) << n;
        for (const char* n : c.hidden) EXPECT_FALSE(active(n)) << n;
        for (const char* n : c.kept) EXPECT_TRUE(active(n)) << n;
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        // Real time, not slowed game time. The steering hint is then one second into its slow
        // motion, and the parking hint, whose 0.2 s of game time last 2 s at a tenth of the speed,
        // has ended by itself.
        world->advance(2.5);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleLater);
        EXPECT_EQ(overlay(), c.overlayLater);
    }
}

TEST_F(Tutorial, TheHornAsksForTheThrottleOnlyOnce) {
    load();
    help->showTutorial("horn");
    // The first press after the horn hint moves the lesson on to the throttle: the lever appears,
    // the pointer goes and the horn's image is switched off.
    IngameUiManager::instance->OnButtonClick("hornBtn");
    EXPECT_TRUE(help->isHornAlreadyPressed);
    EXPECT_TRUE(active("Lever"));
    EXPECT_FALSE(active("Pointer"));
    EXPECT_FALSE(obj("Horn").getComponent<Image>()->enabled());
    // Clears the overlay and hides the lever again, so that a second throttle hint would show in
    // the checks below.
    help->HideFaded("throttle");
    obj("Lever").setActive(false);
    const int before = chimes();
    IngameUiManager::instance->OnButtonClick("hornBtn");
    EXPECT_EQ(chimes(), before) << "no second chime";
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(active("Lever"));
}

// All steps share one level because the once-only memory of each button and the end of the driving
// carry over from step to step. Reordering them changes the expected results.
TEST_F(Tutorial, DismissalsEndTheOverlayOnceForTheirButtonAndDriveTheLeverUntilTheStopHint) {
    load();
    struct Step {
        const char* hint; // shown first ("" none)
        const char* button;
        bool dismissed, drove;
    };
    // Dismissing and driving are separate: the second "throttle" leaves the overlay up but still
    // moves the axis to 0.5, and so does "other", which never dismisses. After the stop hint even
    // a successful dismissal leaves the axis at 0.
    const Step steps[] = {
        {"fuel", "throttle", true, true},  {"fuel", "throttle", false, true}, // once only
        {"fuel", "other", false, true},    {"fuel", "", true, true},          // "" any number of times
        {"fuel", "", true, true},          {"stop", "", true, false},         // the stop hint ends the driving
        {"stop", "stop", true, false},     {"stop", "stop", false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.hint) + " then " + s.button);
        help->showTutorial(s.hint);
        // This call performs the dismissal, so it must come before the overlay is read.
        EXPECT_EQ(drives(s.button), s.drove);
        EXPECT_EQ(!overlay(), s.dismissed);
        if (s.dismissed) {
            // Telling for the stop hint above all, which had slowed the game to 0.1. The fuel hint
            // leaves the scale at 1 anyway.
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        }
    }
}

TEST_F(Tutorial, SlowMotionWaitsForTheControlTheHintTeaches) {
    struct Case {
        const char* hint;
        const char* how;
    };
    // The stop hint appears twice because two different actions end it: the stop button and
    // closing the pause panel.
    for (const Case c : {Case{"stop", "stop button"}, Case{"camera", "top view"}, Case{"steer", "wheel"},
                         Case{"stop", "pause closed"}}) {
        SCOPED_TRACE(std::string(c.hint) + " by " + c.how);
        load();
        obj("Wheel").setActive(true); // taught already
        help->showTutorial(c.hint);
        // Longer than the 1.5 s the steering hint waits before it slows the game, so every case is
        // in slow motion here. The two assertions confirm that before the player acts.
        world->advance(3.0); // the player hesitates
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
        ASSERT_TRUE(overlay());
        const std::string how = c.how;
        if (how == "stop button") IngameUiManager::instance->OnButtonClick("stopBtn");
        if (how == "pause closed") IngameUiManager::instance->OnButtonClick("pNEXT");
        // A single camera switch is not what this case tests; it makes three in a row to reach the
        // top view.
        if (how == "top view")
            for (int i = 0; i < 3; ++i) IngameUiManager::instance->SwitchCamCount();
        if (how == "wheel") turnWheel();
        world->frame();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(overlay());
    }
}

// A player steers all the way along the route: the wheel must not answer the hints that ask for
// a button, and a steering hint answered at once has nothing left to slow down for.
TEST_F(Tutorial, TheWheelAnswersTheSteeringHintAndNoOther) {
    struct Case {
        const char* hint;
        double before; // real seconds from the hint to the turn of the wheel
        float scale;   // 2.5 s after the hint came up
        bool overlay;
    };
    // The camera and stop hints slow the game at once and must stay slow after the turn. A turn
    // 0.5 s into the steering hint comes before its slow motion at 1.5 s and must cancel it; one
    // at 2.0 s must end it.
    for (const Case c : {Case{"camera", 1.0, 0.1f, true}, Case{"stop", 1.0, 0.1f, true}, Case{"steer", 0.5, 1.0f, false},
                         Case{"steer", 2.0, 1.0f, false}}) {
        SCOPED_TRACE(std::string(c.hint) + " then the wheel after " + std::to_string(c.before) + " s");
        load();
        obj("Wheel").setActive(true);
        help->showTutorial(c.hint);
        world->advance(c.before);
        turnWheel();
        // Brings the check to 2.5 s after the hint, plus the three frames the turn took. That is
        // past 1.5 s, so a slow motion that was not cancelled would show.
        world->advance(2.5 - c.before);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        EXPECT_EQ(overlay(), c.overlay);
    }
}

TEST_F(Tutorial, TheSteeringDismissalWorksOnceALaunch) {
    load();
    help->showTutorial("fuel");
    help->HideFadedForSteering();
    EXPECT_FALSE(overlay());
    // Brings the overlay back so that the second dismissal has something it could wrongly end.
    help->showTutorial("fuel");
    help->HideFadedForSteering();
    EXPECT_TRUE(overlay()) << "a second time the steering dismissal does nothing";
    EXPECT_TRUE(HelpManager::onlyOnce);
}

} // namespace
} // namespace hp::test
