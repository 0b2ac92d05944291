// The plane's crash on its path, the ship's later second explosion and the timed notice sounds.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "game/level/PlaneCrashManager.h"
#include "game/level/TargetScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Reflect.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// The plane flies from z 0 to 100 at 10 m/s: past a volume of another name at z 10, into
// "PlaneCrash" at z 30.
std::string level(bool spinner) {
    // The volumes reach 2 m from their centres and the plane's box 1 m, so contact begins 3 m
    // early: at z 7 and z 27, or 0.7 s and 2.7 s into the flight. The spinner text goes inside the
    // plane's component list, before the shared closing brackets.
    return std::string(R"({"objects": [
    {"name": "Boom", "active": false},
    {"name": "Boom1", "active": false},
    {"name": "P0", "position": [0, 0, 0]},
    {"name": "P1", "position": [0, 0, 100]},
    {"name": "PlaneTakeOff", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
    {"name": "PlaneCrash", "position": [0, 0, 30], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
    {"name": "Plane", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "size": [2, 2, 2]},
        {"type": "PathMover", "path": ["P0", "P1"], "speed": 10, "walkOnStart": true},
        {"type": "PlaneCrashManager", "Explosion": "Boom", "Explosion1": "Boom1"})") +
           (spinner ? R"(, {"type": "AutoRotator", "enabled": false, "speed": 90})" : "") + "]}]}";
}

class Hazards : public ::testing::Test {
  protected:
    void load(bool spinner) {
        registerGameClasses();
        world.reset(); // one engine at a time
        world = std::make_unique<TestWorld>();
        const auto errors = world->loadText(level(spinner));
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Runs the first frame, so the flight is already under way when a test starts to advance.
        world->frame();
        plane = world->find("Plane");
    }
    // The explosions are authored inactive, so the lookup must include inactive objects.
    bool active(const char* name) { return world->engine().findAny(name)->activeSelf(); }

    std::unique_ptr<TestWorld> world;
    GameObject* plane = nullptr;
};

TEST_F(Hazards, ThePlaneExplodesAndFallsAtPlaneCrashAndSpinsForFiveSecondsWhenItCan) {
    for (const bool spinner : {true, false}) {
        SCOPED_TRACE(spinner ? "with spin" : "without spin");
        load(spinner);
        // Null when the level was built without the spinner; the branch further down relies on
        // that.
        Component* spin = plane->getComponent("AutoRotator");
        // The plane is then near z 20, clear of the first volume and short of the second, so
        // passing a volume of another name has been shown to do nothing.
        world->advance(2.0); // through the other volume
        EXPECT_FALSE(active("Boom"));
        EXPECT_TRUE(plane->getComponent<Rigidbody>()->isKinematic);
        // Near z 30, with the crash some 0.3 s old. The path no longer holds the plane: its body
        // has become dynamic and falls under gravity.
        world->advance(1.0); // into "PlaneCrash"
        EXPECT_TRUE(active("Boom"));
        EXPECT_FALSE(active("Boom1"));
        const Rigidbody& body = *plane->getComponent<Rigidbody>();
        EXPECT_FALSE(body.isKinematic);
        EXPECT_TRUE(body.useGravity);
        // Taken shortly after the impact. Another second of free fall covers about 4.9 m, so the 3
        // m asked for below holds in both cases.
        const float crashedAt = plane->transform().position().y;
        auto heading = [&] { return plane->transform().forward(); };
        const glm::vec3 before = heading();
        world->advance(1.0);
        if (spin) {
            EXPECT_TRUE(spin->enabled());
            // At 90 degrees a second the heading is about square to the old one, with a dot
            // product near 0. Without any turn it would be 1.
            EXPECT_LT(glm::dot(before, heading()), 0.5f) << "a quarter turn a second";
            // With the second before it this makes 5.1 s since the reading, and a little more
            // since the impact, so the five seconds of spin are over.
            world->advance(4.1);
            EXPECT_FALSE(spin->enabled());
            const glm::vec3 stopped = heading();
            world->advance(0.5);
            // Half a second more of spin would turn the plane 45 degrees and bring the dot product
            // down to about 0.71.
            EXPECT_GT(glm::dot(stopped, heading()), 0.999f) << "the spin ends five seconds after the crash";
        } else {
            EXPECT_GT(glm::dot(before, heading()), 0.999f);
        }
        EXPECT_LT(plane->transform().position().y, crashedAt - 3.0f); // it falls
    }
}

TEST_F(Hazards, TheSecondExplosionWaitsForItsCall) {
    load(false);
    EXPECT_EQ(PlaneCrashManager::instance.get(), plane->getComponent<PlaneCrashManager>());
    EXPECT_FALSE(active("Boom1"));
    // Called by name through reflection, the way a scene event would reach it, and not through the
    // class.
    EXPECT_TRUE(callMethod(*plane, "DelayExplosion"));
    EXPECT_TRUE(active("Boom1"));
    // The two explosions are independent: the call shows the second without a crash and without
    // the first.
    EXPECT_FALSE(active("Boom"));
}

TEST_F(Hazards, APlaneWithoutABodyIsRejected) {
    registerGameClasses();
    // A local world is fine here because load() was not called and the fixture holds none, so
    // there is still one engine at a time.
    TestWorld w;
    const auto errors =
        w.loadText(R"({"objects": [{"name": "Plane", "components": [{"type": "PlaneCrashManager"}]}]})");
    // The plane lacks only its body, so exactly one error is expected, and it has to name the
    // missing component.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Rigidbody"), std::string::npos) << errors.front();
}

TEST_F(Hazards, TargetNoticesSoundThePopUpFourSecondsLater) {
    struct Case {
        const char* sequence;
        bool ingamePopUpFirst;
    };
    // Both sequences end in the same pop-up after four seconds; only "showTarget" also plays a
    // sound at its start.
    for (const Case c : {Case{"showTarget", true}, Case{"showTargetText", false}}) {
        SCOPED_TRACE(c.sequence);
        registerGameClasses();
        world.reset();
        world = std::make_unique<TestWorld>();
        world->prefs().setInt("Music", 1);
        const auto errors = world->loadText(R"({"objects": [
            {"name": "SoundManager", "components": [{"type": "SoundManager", "PopUpSound": "SoundManager/PopUp",
                                                     "ingamePopUpSound": "SoundManager/InGame"}],
             "children": [{"name": "PopUp", "components": [{"type": "AudioSource", "clip": "popup", "playOnAwake": false}]},
                          {"name": "InGame", "components": [{"type": "AudioSource", "clip": "ingame_popup", "playOnAwake": false}]}]},
            {"name": "Target", "components": [{"type": "TargetScript"}]}]})");
        ASSERT_TRUE(errors.empty()) << errors.front();
        world->frame();
        auto oneShots = [&] { return world->host().audio().device().oneShotsPlaying(); };
        world->find("Target")->getComponent<TargetScript>()->startSequence(c.sequence);
        world->frame();
        EXPECT_EQ(oneShots(), c.ingamePopUpFirst ? 1 : 0);
        world->advance(3.8);
        // Counted afresh at about 3.8 s, since the opening sound may have ended by then. The next
        // 0.3 s cross the four-second mark and must add exactly one.
        const int before = oneShots();
        world->advance(0.3);
        EXPECT_EQ(oneShots(), before + 1); // the pop-up
    }
}

} // namespace
} // namespace hp::test
