// The tutorial's HUD reveal volume: the player's ship shows the throttle, then the controls.
#include "GameClasses.h"
#include "TestWorld.h"
#include "audio/AudioDevice.h"
#include "audio/AudioSystem.h"
#include "level/CheckCollision.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Stands in for the tutorial manager: only its presence matters here.
class HelpManager : public Behaviour {
    // Declares the staticClass that is defined just below.
    HP_CLASS(HelpManager)
};
// The local static is built on the first call and shared by all later ones, so registering it
// again in each case hands over the same object. Its name must match the "type" in the scene text.
const ClassInfo& HelpManager::staticClass() {
    static const ClassInfo info = ClassBuilder<HelpManager>("HelpManager");
    return info;
}

// Writes the scene with the ship's tag and the optional manager spliced in. The ship is kinematic
// and without gravity, so it moves only when the test places it inside the trigger, which is
// centred at z = 20.
std::string level(const char* tag, bool tutorial) {
    return std::string(R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "SoundManager", "notificationSound": "SoundManager/Note"}],
     "children": [{"name": "Note", "components": [{"type": "AudioSource", "clip": "notification", "playOnAwake": false}]}]},
    {"name": "Radar", "components": [{"type": "Camera"}]},
    {"name": "Cams", "components": [{"type": "CamSwitchManager", "RadarCam": "Radar"}]},
    {"name": "HudReveal", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                                                              {"type": "CheckCollision"}]},
    {"name": "Ship", "tag": ")") +
           tag + R"(", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                {"type": "BoxCollider", "size": [2, 2, 2]}]})" +
           (tutorial ? R"(, {"name": "Tutorial", "components": [{"type": "HelpManager"}]})" : "") + "]}";
}

TEST(Reveal, ThePlayersShipShowsTheThrottleThenTwoSecondsLaterTheControlsOfTheTutorial) {
    struct Case {
        const char* what;
        const char* tag;
        bool tutorial;
        int throttle, controls;
    };
    for (const Case c :
         {Case{"player in the tutorial", "Player", true, 1, 1}, Case{"computer ship", "Untagged", true, 0, 0},
          Case{"player without a tutorial manager", "Player", false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        registerGameClasses();
        // The scene text names this type, so it has to be registered before the load.
        ClassRegistry::add(HelpManager::staticClass());
        int throttle = 0, controls = 0;
        // These callbacks are static and capture the counters of this pass by reference, so each
        // pass must set them anew.
        CheckCollision::showThrottle = [&] { ++throttle; };
        CheckCollision::showControls = [&] { ++controls; };
        TestWorld world;
        world.prefs().setInt("Music", 1);
        LogCapture log;
        const auto errors = world.loadText(level(c.tag, c.tutorial));
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.frame();
        EXPECT_EQ(log.count("HudReveal"), 1);
        auto oneShots = [&] { return world.host().audio().device().oneShotsPlaying(); };
        GameObject& radar = *world.engine().findAny("Radar");
        // With a tutorial manager present the radar starts hidden; without one it is left showing.
        EXPECT_EQ(radar.activeSelf(), !c.tutorial);

        world.find("Ship")->transform().setPosition({0, 0, 20});
        // A few frames let the physics notice the overlap and report it.
        world.frames(3);
        EXPECT_EQ(throttle, c.throttle);
        EXPECT_EQ(controls, 0);
        // This step stays short of the two-second delay and the next one passes it.
        world.advance(1.8);
        EXPECT_EQ(controls, 0);
        world.advance(0.3);
        EXPECT_EQ(controls, c.controls);
        // The notification sounds once, together with the controls, and not with the throttle.
        EXPECT_EQ(oneShots(), c.controls);
        // Without the manager the radar was never hidden, so its state would say nothing here.
        if (c.tutorial) {
            EXPECT_EQ(radar.activeSelf(), c.controls == 1);
        }
    }
    // The callbacks outlive the test, while the counters they refer to are already gone.
    CheckCollision::showThrottle = nullptr;
    CheckCollision::showControls = nullptr;
}

} // namespace
} // namespace hp::test
