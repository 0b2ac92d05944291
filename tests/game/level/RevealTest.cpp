// The tutorial's HUD reveal volume: the player's ship shows the throttle, then the controls.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "game/level/CheckCollision.h"
#include "game/ship/BoatController.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// The tutorial's controls as the reveal finds them once the radar hint is past: hidden.
std::string level(const char* tag, bool tutorial) {
    // The ship is given no position, so it starts well away from the volume at z 20 and touches
    // nothing until a test moves it.
    std::string s = std::string(R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "SoundManager", "notificationSound": "SoundManager/Note"}],
     "children": [{"name": "Note", "components": [{"type": "AudioSource", "clip": "notification", "playOnAwake": false}]}]},
    {"name": "Radar", "components": [{"type": "Camera"}]},
    {"name": "Cams", "components": [{"type": "CamSwitchManager", "RadarCam": "Radar"}]},
    {"name": "HudReveal", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                                                              {"type": "CheckCollision"}]},
    {"name": "Ship", "tag": ")") +
                    tag + R"(", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                {"type": "BoxCollider", "size": [2, 2, 2]}]},
    {"name": "Faded", "components": [{"type": "Canvas"}, {"type": "Image", "enabled": false}]},
    {"name": "Horn", "components": [{"type": "Canvas"}, {"type": "Image"}]},
    {"name": "Throttle"}, {"name": "StarTray"}, {"name": "Camera"}, {"name": "PauseBtn"},
    {"name": "PauseHelp", "active": false}, {"name": "DamageHelp", "active": false})";
    // The fragment opens with a comma because the objects array is still open. Without it the
    // scene holds the same objects but no HelpManager referring to them.
    if (tutorial)
        s += R"(, {"name": "Tutorial", "components": [{"type": "HelpManager", "faded": "Faded", "Throttle": "Throttle",
            "starBlankTray": "StarTray", "Camera": "Camera", "PauseBtn": "PauseBtn", "Horn": "Horn",
            "PauseHelp": "PauseHelp", "DamageHelp": "DamageHelp"}]})";
    // The second test inserts an object two characters before the end, so these two closing
    // characters must stay last.
    return s + "]}";
}

// Each case gets its own world and is sampled on both sides of the two-second mark: 3 frames of
// 0.02 s plus 1.8 s is 1.86 s after the move, and 0.3 s more makes 2.16 s.
TEST(Reveal, ThePlayersShipShowsTheThrottleThenTwoSecondsLaterTheControlsOfTheTutorial) {
    struct Case {
        const char* what;
        const char* tag;
        bool tutorial;
        bool throttle, controls;
    };
    for (const Case c :
         {Case{"player in the tutorial", "Player", true, true, true}, Case{"computer ship", "Untagged", true, false, false},
          Case{"player without a tutorial manager", "Player", false, false, false}}) {
        SCOPED_TRACE(c.what);
        registerGameClasses();
        TestWorld world;
        world.prefs().setInt("Music", 1);
        LogCapture log;
        const auto errors = world.loadText(level(c.tag, c.tutorial));
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.frame();
        // The capture was created before the load, so this counts what the load and the first
        // frame logged.
        EXPECT_EQ(log.count("HudReveal"), 1);
        auto oneShots = [&] { return world.host().audio().device().oneShotsPlaying(); };
        // findAny is used because it also reaches inactive objects, as PauseHelp and DamageHelp
        // are from the start.
        auto on = [&](const char* n) { return world.engine().findAny(n)->activeSelf(); };
        GameObject& horn = *world.engine().findAny("Horn");
        horn.getComponent<Image>()->setEnabled(false); // the throttle hint took the horn's image
        const char* controls[] = {"StarTray", "Camera", "Radar", "PauseBtn", "PauseHelp", "DamageHelp"};
        // With no HelpManager in the scene these four are still showing after the first frame, so
        // they are hidden by hand to give every case the same start.
        if (!c.tutorial)
            for (const char* n : {"Throttle", "StarTray", "Camera", "PauseBtn"}) world.engine().findAny(n)->setActive(false);
        EXPECT_FALSE(on("Throttle"));
        // The tutorial has already switched the radar off; elsewhere it is still on. Switching it
        // off next means that a later true comes from the reveal.
        EXPECT_EQ(on("Radar"), !c.tutorial);
        world.engine().findAny("Radar")->setActive(false);

        world.find("Ship")->transform().setPosition({0, 0, 20});
        world.frames(3);
        EXPECT_EQ(on("Throttle"), c.throttle);
        world.advance(1.8);
        for (const char* n : controls) EXPECT_FALSE(on(n)) << n;
        world.advance(0.3);
        for (const char* n : controls) EXPECT_EQ(on(n), c.controls) << n;
        // The images are checked apart from the objects: both were disabled while their objects
        // stayed active, so activeSelf would not show the change.
        EXPECT_EQ(horn.getComponent<Image>()->enabled(), c.controls);
        EXPECT_EQ(world.engine().findAny("Faded")->getComponent<Image>()->enabled(), c.controls);
        EXPECT_EQ(oneShots(), c.controls ? 1 : 0);
    }
}

// The ship's own copy of the reveal, which a scene may call by name, shows what the volume's
// shows; neither shows anything without the tutorial.
TEST(Reveal, TheShipsRevealShowsTheSameControlsAsTheVolumes) {
    // The outcome of one reveal: eight flags in a fixed order, six objects and then two images,
    // plus the sounds it started. Equality compares both members.
    struct Seen {
        std::vector<bool> shown;
        int sounds = 0;
        bool operator==(const Seen&) const = default;
    };
    // Runs one reveal in a world of its own and returns plain values, so results can be compared
    // after their worlds are gone. Calling displayUI directly skips the trigger entry and the
    // wait.
    auto reveal = [](bool fromShip, bool tutorial) {
        registerGameClasses();
        TestWorld world;
        world.prefs().setInt("Music", 1);
        std::string scene = level("Player", tutorial);
        // Goes in just before the closing "]}", hence the leading comma.
        scene.insert(scene.size() - 2, R"(, {"name": "Helm", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoatController", "isPlayer": true}]})");
        const auto errors = world.loadText(scene);
        EXPECT_TRUE(errors.empty()) << errors.front();
        world.frame();
        for (const char* n : {"StarTray", "Camera", "Radar", "PauseBtn"}) world.engine().findAny(n)->setActive(false);
        world.engine().findAny("Horn")->getComponent<Image>()->setEnabled(false);
        // Taken just before the call, so that sounds already playing are not credited to the
        // reveal.
        const int before = world.host().audio().device().oneShotsPlaying();
        if (fromShip)
            world.find("Helm")->getComponent<BoatController>()->displayUI();
        else
            world.find("HudReveal")->getComponent<CheckCollision>()->displayUI();
        Seen s;
        for (const char* n : {"StarTray", "Camera", "Radar", "PauseBtn", "PauseHelp", "DamageHelp"})
            s.shown.push_back(world.engine().findAny(n)->activeSelf());
        for (const char* n : {"Horn", "Faded"}) s.shown.push_back(world.engine().findAny(n)->getComponent<Image>()->enabled());
        s.sounds = world.host().audio().device().oneShotsPlaying() - before;
        return s;
    };
    // This result is pinned to eight shown and one sound first, so the comparison with the ship's
    // reveal cannot pass on two empty results.
    const Seen volume = reveal(false, true);
    EXPECT_EQ(volume.shown, std::vector<bool>(8, true));
    EXPECT_EQ(volume.sounds, 1);
    EXPECT_TRUE(reveal(true, true) == volume);
    EXPECT_TRUE(reveal(true, false) == reveal(false, false));
    EXPECT_EQ(reveal(true, false).shown, std::vector<bool>(8, false));
}

} // namespace
} // namespace hp::test
