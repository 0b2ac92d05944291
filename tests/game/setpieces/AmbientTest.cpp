// Ambient behaviours: spinners, the blinking light, swinging props, tutorial hint objects and
// bystanders' animation flags.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "game/setpieces/AutoRotate.h"
#include "game/setpieces/CharacterAnimSelector.h"
#include "game/setpieces/DestroyTimed.h"
#include "game/setpieces/GenerateRainbow.h"
#include "game/setpieces/LightningBolt.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Reflect.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace hp::test {
namespace {

// Holds one ready world per test. The world is built with the fixture, before SetUp registers the
// component types, so registration has to come before the first load rather than before the world.
class Ambient : public ::testing::Test {
  protected:
    void SetUp() override { registerGameClasses(); }
    // Takes the comma-separated objects without the surrounding array. A failed assertion here
    // leaves this helper, not the test that called it.
    void load(const std::string& objects) {
        const auto errors = world.loadText(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // Runs frames until the game clock reads `t` seconds.
    void until(double t) {
        while (world.engine().time().time < t) world.frame();
    }
    /// For tests that build a world per case: one engine at a time, so the fixture's goes first.
    void dropWorld() { held_.reset(); }

    // Must be declared before the reference below: members are initialised in declaration order,
    // and the reference binds to the world held here.
    std::optional<TestWorld> held_{std::in_place};
    // Dangles once dropWorld has run, so a test that drops the world must work on its own worlds
    // from then on.
    TestWorld& world = *held_;
};

// Measures the turn each spinner makes in about two seconds, with its sign, and compares it with
// rate times elapsed time.
TEST_F(Ambient, SpinnersTurnAtTheirRatesAboutTheirOwnAxes) {
    dropWorld();
    struct Case {
        const char* component;
        glm::vec3 axis;
        float degreesPerSecond;
    };
    // The first and last cases give no rate and so pin the defaults, 10 and -20 degrees per
    // second; the others check that the authored field is used.
    const Case cases[] = {
        {R"({"type": "AutoRotator"})", {0, 1, 0}, 10.0f},
        {R"({"type": "AutoRotator", "speed": -25})", {0, 1, 0}, -25.0f},
        {R"({"type": "AutoRotate", "x_speed": 30})", {1, 0, 0}, 30.0f},
        {R"({"type": "StarRotation", "z_rot": 45})", {0, 0, 1}, 45.0f},
        {R"({"type": "GearRotate"})", {0, 0, 1}, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestWorld fresh;
        const auto errors = fresh.loadText(std::string(R"({"objects": [{"name": "Spin", "components": [)") +
                                           c.component + "]}]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
        fresh.frame();
        const glm::quat before = fresh.find("Spin")->transform().rotation();
        const double from = fresh.engine().time().time;
        fresh.advance(2.0);
        // The elapsed time is read from the game clock, so the expected angle does not depend on
        // advance covering exactly 2 seconds.
        const auto elapsed = static_cast<float>(fresh.engine().time().time - from);
        // Multiplying by the inverse of the starting rotation on the left gives the turn in the
        // object's own frame, which is what makes the axis comparable with the case's local axis.
        const glm::quat q = glm::inverse(before) * fresh.find("Spin")->transform().rotation();
        // A quaternion's angle comes out positive and a backward turn shows as a flipped axis, so
        // the dot product restores the sign. At -25 degrees per second for 2 s the angle is 50
        // about (0, -1, 0), the dot product is -1 and the result is -50.
        const float angle = glm::degrees(glm::angle(q)) * glm::sign(glm::dot(glm::axis(q), c.axis));
        EXPECT_NEAR(angle, elapsed * c.degreesPerSecond, 1e-2f);
    }
}

// At 90 degrees per second the lamp has turned about 135 degrees by the time of the call, so
// ending at 30 shows that the authored rotation was put back, not zero.
TEST_F(Ambient, AutoRotateGoesBackToWhereItStarted) {
    load(R"({"name": "Lamp", "rotation": [0, 30, 0], "components": [{"type": "AutoRotate", "y_speed": 90}]})");
    world.advance(1.5);
    world.find("Lamp")->getComponent<AutoRotate>()->ResetPosition();
    EXPECT_NEAR(world.find("Lamp")->transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(Ambient, BlinkingLightsFlashATenthEveryFivePointOneSecondsOddOnesFirst) {
    // The authored light states are opposite to each other: Odd starts dark and must light up in
    // its first flash, while Even starts lit.
    load(R"({"name": "Odd", "components": [{"type": "Light", "enabled": false}, {"type": "BlinkingLight", "is_Odd": true}]},
            {"name": "Even", "components": [{"type": "Light"}, {"type": "BlinkingLight"}]})");
    auto on = [&](const char* name) { return world.find(name)->getComponent<Light>()->enabled(); };
    // With the start at 0.02 s, Odd is lit from about 0.02 to 0.12, 5.12 to 5.22 and 10.22 to
    // 10.32 s, and Even flashes from about 5.02 to 5.12 and 10.12 to 10.22 s. The samples at 0.06,
    // 5.17, 10.17 and 10.27 fall near the middle of these windows, so a frame more or less does
    // not matter.
    struct Step {
        double at; // game seconds; the lights start in the first frame, 0.02 s in
        bool odd, even;
    };
    // Even keeps its authored state (on) through its first flash at 5 s, so it goes dark at 5.1.
    const Step steps[] = {{0.06, true, true},   {2.0, false, true},    {5.17, true, false},
                          {7.0, false, false},  {10.17, false, true},  {10.27, true, false}};
    for (const Step& s : steps) {
        // The clock only runs forward here, so the steps must be listed in rising order of time.
        until(s.at);
        EXPECT_EQ(on("Odd"), s.odd) << "at " << s.at << " s";
        EXPECT_EQ(on("Even"), s.even) << "at " << s.at << " s";
    }
}

TEST_F(Ambient, ALightningBoltRunsTopToBottomWithForksOffItAndStrikesAnewWhenSwitchedOn) {
    load(R"({"name": "Bolt", "components": [{"type": "LightningBolt", "top": [0, 1, 0.5], "bottom": [0.2, -1, 0.5],
             "forks": 2}]})");
    GameObject* go = world.find("Bolt");
    auto* bolt = go->getComponent<LightningBolt>();
    world.frame();
    // A deep copy of the first strike, needed because the same bolt is struck again below and
    // compared with it.
    const std::vector<std::vector<glm::vec3>> first(bolt->branches().begin(), bolt->branches().end());
    // The trunk comes first, followed by the two forks asked for.
    ASSERT_EQ(first.size(), 3u);
    const std::vector<glm::vec3>& trunk = first.front();
    // The top is met almost exactly, while the lower end may stray up to 0.15 from the authored
    // bottom.
    EXPECT_LT(glm::distance(trunk.front(), glm::vec3(0, 1, 0.5f)), 1e-4f);
    EXPECT_LT(glm::distance(trunk.back(), glm::vec3(0.2f, -1, 0.5f)), 0.15f);
    for (std::size_t i = 1; i < trunk.size(); ++i) EXPECT_LT(trunk[i].y, trunk[i - 1].y); // always downwards
    for (std::size_t f = 1; f < first.size(); ++f) {
        // A fork starts on the trunk and goes off to one side of it.
        bool onTrunk = false;
        for (const glm::vec3& p : trunk) onTrunk = onTrunk || glm::distance(p, first[f].front()) < 1e-4f;
        EXPECT_TRUE(onTrunk) << "fork " << f;
        EXPECT_GT(std::abs(first[f].back().x - first[f].front().x), 0.05f) << "fork " << f;
    }
    // A frame runs in each state, so the bolt has been through a frame while off and another after
    // coming back on.
    go->setActive(false);
    world.frame();
    go->setActive(true);
    world.frame();
    // Compares a point further down the trunk, as point 0 is tied to the authored top and would be
    // the same in both strikes.
    EXPECT_NE(bolt->branches()[0][5], first[0][5]);
}

// The first leg goes from rest to -80 and each later one crosses to the other side, so samples one
// second apart see the extremes in turn.
TEST_F(Ambient, APropSwingsToMinusItsAmplitudeThenBetweenBothOneSwingASecond) {
    load(R"({"name": "Jar", "components": [{"type": "RopeJarAnimScript", "axis": "z"}]})");
    world.frame();
    // Euler angles are read back between 0 and 360, so a swing to -80 arrives as 280 and is mapped
    // back by subtracting 360.
    auto z = [&] {
        float a = world.find("Jar")->transform().eulerAngles().z;
        return a > 180.0f ? a - 360.0f : a;
    };
    // The extra 0.05 s puts the samples just past the end of a leg, where the prop is close to its
    // turning point and the one-degree tolerance is enough.
    world.advance(1.05);
    EXPECT_NEAR(z(), -80.0f, 1.0f);
    world.advance(1.0);
    EXPECT_NEAR(z(), 80.0f, 1.0f);
    world.advance(1.0);
    EXPECT_NEAR(z(), -80.0f, 1.0f);
}

// With one-second legs the cart should be at 0, 0, 10 and 0 at about 1, 2, 3 and 4 seconds. The
// authored x is already movefrom, so the first leg shows no movement.
TEST_F(Ambient, ASlidingPropPausesAtItsStartThenShuttles) {
    load(R"({"name": "Cart", "position": [0, 0, 5],
             "components": [{"type": "RopeJarAnimScript", "ismoveto": true, "moveaxis": "x", "movefrom": 0,
                             "moveto": 10, "movetime": 1}]})");
    world.frame();
    auto x = [&] { return world.find("Cart")->transform().position().x; };
    world.advance(1.05);
    EXPECT_NEAR(x(), 0.0f, 0.05f);
    world.advance(1.0); // the pause at movefrom
    EXPECT_NEAR(x(), 0.0f, 0.05f);
    world.advance(1.0);
    EXPECT_NEAR(x(), 10.0f, 0.05f);
    world.advance(1.0);
    EXPECT_NEAR(x(), 0.0f, 0.05f);
    // Only x is animated; the authored z of 5 must survive the shuttling.
    EXPECT_NEAR(world.find("Cart")->transform().position().z, 5.0f, 1e-4f);
}

// An axis that is not known must give exactly one error, with both the object's name and the
// offending value in quotes, so that the author can find it in the scene.
TEST_F(Ambient, APropWithoutAnAxisIsReportedAtLoad) {
    const auto errors = world.loadText(R"({"objects": [{"name": "Jar", "components": [{"type": "RopeJarAnimScript", "axis": "w"}]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Jar"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"w\""), std::string::npos) << errors[0];
}

// Runs the same hint with the tutorial unfinished and finished. The fade is cleared only in the
// first case, where the hint lives out its five seconds.
TEST_F(Ambient, HintObjectsClearTheFadeAndGoOnTimeOrAtOnceOnceTheTutorialIsDone) {
    dropWorld();
    struct Case {
        int tutorialComplete;
        double goneAt; // seconds after start
    };
    for (const Case c : {Case{0, 5.0}, Case{1, 0.0}}) {
        SCOPED_TRACE(c.tutorialComplete);
        TestWorld fresh;
        // Written before the scene loads, so that the hint finds the value when it starts.
        GameStore::setInt("TutorialComplete", c.tutorialComplete);
        // A hint is up: the overlay shows.
        const auto errors = fresh.loadText(R"({"objects": [
            {"name": "Faded", "components": [{"type": "Canvas"}, {"type": "Image"}]},
            {"name": "Tutorial", "components": [{"type": "HelpManager", "faded": "Faded"}]},
            {"name": "Hint", "components": [{"type": "DestroyTimed", "isfadeOut": true, "isDestroy": true}]}]})");
        ASSERT_TRUE(errors.empty()) << errors.front();
        const Image& faded = *fresh.find("Faded")->getComponent<Image>();
        fresh.frame();
        // The finished tutorial removes the hint within the first frame. Waiting 6 s, past the
        // other case's five-second limit, shows that no timer is left behind to clear the overlay.
        if (c.goneAt == 0.0) {
            EXPECT_EQ(fresh.find("Hint"), nullptr);
            fresh.advance(6.0);
            EXPECT_TRUE(faded.enabled()) << "a hint already gone clears nothing";
            continue;
        }
        // Looks at 4.9 s and then 5.1 s after the first frame, so both the hint's removal and the
        // clearing of the fade are pinned to the five-second mark.
        fresh.advance(c.goneAt - 0.1);
        EXPECT_NE(fresh.find("Hint"), nullptr);
        EXPECT_TRUE(faded.enabled());
        fresh.advance(0.2);
        EXPECT_EQ(fresh.find("Hint"), nullptr);
        EXPECT_FALSE(faded.enabled());
    }
}

// Positions are local and absolute: the arrow starts at 3 and must travel between 2 and 4, not by
// those amounts.
TEST_F(Ambient, AHintBobsBetweenItsTwoLocalPositionsOnceStarted) {
    load(R"({"name": "Arrow", "position": [0, 3, 0],
             "components": [{"type": "DestroyTimed", "dir": "y", "upPos": 4, "downPos": 2, "speed": 0.5}]})");
    world.frame();
    world.advance(1.0);
    EXPECT_NEAR(world.find("Arrow")->transform().localPosition().y, 3.0f, 1e-4f) << "nothing starts the bob";
    world.find("Arrow")->getComponent<DestroyTimed>()->UpwardTrend();
    // Both extremes start at the resting height, so they widen only if the arrow really moves. The
    // tight tolerance afterwards checks that it reaches each end without passing it.
    float low = 3.0f, high = 3.0f;
    // 150 frames of 0.02 s make the three seconds, so a leg at speed 0.5 takes half a second.
    for (int i = 0; i < 150; ++i) { // three seconds: three legs each way
        world.frame();
        const float y = world.find("Arrow")->transform().localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high, 4.0f, 1e-4f);
    EXPECT_NEAR(low, 2.0f, 1e-4f);
}

// Follows the two flags through three activations: nothing enabled, flags taken from the fields,
// and flags restored from what was remembered.
TEST_F(Ambient, ABystanderPushesItsFlagsOnceAfterEachActivation) {
    load(R"({"name": "Walker", "components": [
        {"type": "Animator", "controller": {"parameters": [{"name": "Walk", "type": "bool"}, {"name": "Idle", "type": "bool"}],
                                            "default": "idle", "states": [{"name": "idle"}]}},
        {"type": "CharacterAnimSelector", "walk": true, "idle": true}]})");
    world.frame();
    GameObject& walker = *world.find("Walker");
    auto* animator = walker.getComponent<Animator>();
    auto* selector = walker.getComponent<CharacterAnimSelector>();
    // Neither switch set, never remembered: every flag comes back clear.
    EXPECT_FALSE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Idle"));

    selector->isCharaterAnimationEnable = true;
    selector->walk = true;
    // The flags go to the animator after an activation, so the changed fields are followed by
    // switching the object off and on and running one frame.
    walker.setActive(false);
    walker.setActive(true);
    world.frame();
    EXPECT_TRUE(animator->getBool("Walk")) << "taken and remembered";

    // The fields now hold the opposite of what was remembered. Seeing Walk set and Idle clear
    // therefore proves that the remembered values win over the fields.
    selector->isCharaterAnimationEnable = false;
    selector->walk = false;
    selector->idle = true;
    walker.setActive(false);
    walker.setActive(true);
    world.frame();
    EXPECT_TRUE(animator->getBool("Walk")) << "the remembered flags come back";
    EXPECT_FALSE(animator->getBool("Idle"));
}

// The collider is authored solid, without isTrigger, so the flag found here was set by the water
// component.
TEST_F(Ambient, AWaterVolumeLetsBodiesThrough) {
    load(R"({"name": "Pool", "components": [{"type": "BoxCollider", "size": [4, 4, 4]}, {"type": "WaterSurface"}]})");
    world.frame();
    EXPECT_TRUE(world.find("Pool")->getComponent<Collider>()->isTrigger);
}

// A scene calls the rainbow by name: its line gets `segments` points along one arc, the far end
// level with the near one; Main leaves it as it is.
TEST_F(Ambient, TheRainbowLaysItsLineOnTheSegmentsItIsGiven) {
    load(R"({"name": "Bow", "components": [{"type": "MeshRenderer", "mesh": "Cube"},
                                         {"type": "GenerateRainbow", "segments": 24}]})");
    world.frame();
    GameObject& bow = *world.find("Bow");
    auto* rainbow = bow.getComponent<GenerateRainbow>();
    // Called by name first, as a scene does it, and directly further down; both ways must lay out
    // the line.
    ASSERT_TRUE(callMethod(bow, "New"));
    EXPECT_EQ(rainbow->vertexCount(), 24);
    // Refers to the mesh as the first New left it, and is not read again after the later New,
    // which changes the number of points.
    const auto& v = bow.getComponent<MeshRenderer>()->meshData()->vertices();
    EXPECT_NEAR(v.front().position.y, v.back().position.y, 1e-4f);
    EXPECT_GT(v[v.size() / 2].position.y, 0.9f) << "it bows up between its feet";
    ASSERT_TRUE(callMethod(bow, "Main"));
    EXPECT_EQ(rainbow->vertexCount(), 24);
    // The new count is taken up by calling New again, giving 8 points in place of 24 rather than
    // adding to them.
    rainbow->segments = 8;
    rainbow->New();
    EXPECT_EQ(rainbow->vertexCount(), 8);
}

} // namespace
} // namespace hp::test
