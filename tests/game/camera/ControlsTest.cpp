// The optional touch and tilt controls: the thumb stick, the tilt reading and the pointing arrow.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/camera/AccelerometerMovement.h"
#include "game/camera/JoystickMobile.h"
#include "game/camera/PointerScript.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// A knob 100 pixels square resting with its centre at (300, 300) on a screen-pixel canvas.
std::string stick(const char* axes) {
    // The axes text is pasted in as it is. With both anchors at the canvas corner,
    // anchoredPosition counts in pixels from that corner, so the tests can compare it directly
    // with finger positions.
    return std::string(R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Knob", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300], "sizeDelta": [100, 100]},
            {"type": "Image"}, {"type": "JoystickMobile", "axesToUse": ")") +
           axes + R"("}]}]}]})";
}

TEST(Joystick, TheRangeIsAnEighthOfTheScreenWidthRoundedDown) {
    registerGameClasses();
    // 1080 / 8 is exactly 135, while 1079 / 8 = 134.875 must give 134, which tells rounding down
    // from rounding to nearest.
    for (const auto& [width, range] : {std::pair{1080, 135}, std::pair{1079, 134}}) {
        TestWorld world;
        // The size is set and a frame run before the scene is loaded, so the stick already finds
        // the new width when it starts.
        world.host().render().setHeadlessSize({width, 1920});
        world.frame();
        ASSERT_TRUE(world.loadText(stick("Both")).empty());
        world.frame();
        EXPECT_EQ(world.find("Canvas/Knob")->getComponent<JoystickMobile>()->MovementRange, range) << width;
    }
}

TEST(Joystick, TheKnobFollowsTheFingerWithinItsRangeAndReturnsOnRelease) {
    registerGameClasses();
    struct Case {
        const char* axes;
        glm::vec2 finger;   // where the finger is dragged to
        glm::vec2 knob;     // where the knob's centre ends up
        glm::vec2 deflection;
    };
    // The offset from rest is cut to whole pixels and held to 135 either way. Dragging to 232.5 is
    // an offset of -67.5, cut to -67, so the knob sits at 233. The deflection is the offset
    // divided by 135 with x reversed: right gives -1, and 50 pixels left gives +50/135, while up
    // stays positive. An axis not in use ignores the finger.
    const Case cases[] = {
        {"Both", {800, 300}, {435, 300}, {-1, 0}},          // far right: held at the range
        {"Both", {300.7f, 232.5f}, {300, 233}, {0, -67.0f / 135.0f}}, // truncated towards zero
        {"OnlyVertical", {800, 400}, {300, 400}, {0, 100.0f / 135.0f}},
        {"OnlyHorizontal", {250, 900}, {250, 300}, {50.0f / 135.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axes) + " to " + std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y));
        TestWorld world;
        world.host().render().setHeadlessSize({1080, 1920});
        world.frame();
        ASSERT_TRUE(world.loadText(stick(c.axes)).empty());
        world.frame();
        Transform& knob = world.find("Canvas/Knob")->transform();
        // A copy, since the knob itself is about to move; it is also where the release must bring
        // it back to.
        const glm::vec3 rest = knob.position();
        ASSERT_NEAR(rest.x, 300.0f, 1e-3f);
        world.input().touchDown(0, {300, 300});
        // The press gets a frame of its own, so the stick has seen it before the finger moves.
        world.frame();
        world.input().touchMove(0, c.finger);
        world.frame();
        EXPECT_NEAR(knob.position().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob.position().y, c.knob.y, 1e-3f);
        EXPECT_NEAR(JoystickMobile::delta.x, c.deflection.x, 1e-5f);
        EXPECT_NEAR(JoystickMobile::delta.y, c.deflection.y, 1e-5f);
        world.input().touchUp(0, c.finger);
        world.frame();
        EXPECT_NEAR(knob.position().x, rest.x, 1e-3f);
        EXPECT_NEAR(knob.position().y, rest.y, 1e-3f);
        // delta is static and outlives the world, so a value left over here would still be there
        // for the next reader.
        EXPECT_EQ(JoystickMobile::delta, glm::vec2(0.0f));
    }
}

TEST(Tilt, TheFilteredYTiltIsInvertedCalibratedClampedAndFlipped) {
    registerGameClasses();
    struct Case {
        float y;      // g, held since the component was made
        float zero;   // calibration
        bool flipped;
        float tilt;
    };
    // The reading is -y plus the calibration, held to the range -1 to 1 and negated when flipped:
    // y -0.5 with zero 0.25 gives 0.75, y -2 is held at 1, and y 0.3 gives -0.3, which the flip
    // turns into 0.3.
    const Case cases[] = {{-1.0f, 0, false, 1.0f},  {-2.0f, 0, false, 1.0f},   {-1.0f, 0, true, -1.0f},
                          {-0.5f, 0, false, 0.5f},  {-0.5f, 0.25f, false, 0.75f}, {0.3f, 0, true, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        TestWorld world;
        // The tilt is in place before the component is made, so its filter starts at that value
        // and the first reading is already the full one.
        world.input().setAcceleration({0.0f, c.y, 0.0f});
        world.frame();
        ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "Tilt", "components": [{"type": "AccelerometerMovement", "accel_y_zero": )" +
                                   std::to_string(c.zero) + R"(, "isFliped": )" + (c.flipped ? "true" : "false") + "}]}]}")
                        .empty());
        auto& tilt = *world.find("Tilt")->getComponent<AccelerometerMovement>();
        EXPECT_NEAR(tilt.GetAccelerometerInput(), c.tilt, 1e-5f);
    }
}

TEST(Tilt, EachReadingMovesTheFilterASixtiethOfTheWayAndOnlyASkinShowsTheLabels) {
    registerGameClasses();
    TestWorld world;
    world.frame(); // lying face up: y reads 0
    ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "Tilt", "components": [{"type": "AccelerometerMovement"}]}]})").empty());
    auto& tilt = *world.find("Tilt")->getComponent<AccelerometerMovement>();
    world.input().setAcceleration({0.2f, -0.6f, 0.0f});
    world.frames(5);
    EXPECT_TRUE(world.host().ui().labels().empty()) << "no skin, no labels and no readings";
    // The filter started at 0 and this call is its first reading: a sixtieth of the way to -0.6 is
    // -0.01, inverted to 0.01. Had the five frames taken readings too, it would be near 0.058.
    EXPECT_NEAR(tilt.GetAccelerometerInput(), 0.6f / 60.0f, 1e-6f);

    // A font size is enough to count as a skin, so the next frame draws the labels and takes one
    // more reading.
    tilt.sking.fontSize = 20;
    world.frame();
    const auto labels = world.host().ui().labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "acceleration X is 0.2");
    // The second reading goes from 0.01 by (0.6 - 0.01) / 60 to 0.019833. Only the start of the
    // text is compared, so the number of digits printed does not matter.
    EXPECT_EQ(std::string(labels[1].text).rfind("Smooth acce X is 0.01983", 0), 0u) << labels[1].text;
}

TEST(Pointer, TheArrowTurnsToItsFirstTargetAndToTheNextOnceThatIsRemoved) {
    registerGameClasses();
    TestWorld world;
    // The arrow starts at 45 degrees, halfway between the two targets, so neither check can pass
    // unless it really turns; a forward.x of about 0.71 would fail.
    ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "East", "position": [10, 0, 0]}, {"name": "North", "position": [0, 0, 10]},
        {"name": "Arrow", "rotation": [0, 45, 0], "components": [{"type": "PointerScript", "_pos": ["East", "North"]}]},
        {"name": "Idle", "rotation": [0, 45, 0], "components": [{"type": "PointerScript"}]}]})")
                    .empty());
    world.frame();
    Transform& arrow = world.find("Arrow")->transform();
    EXPECT_NEAR(arrow.forward().x, 1.0f, 1e-4f);
    arrow.gameObject().getComponent<PointerScript>()->RemovePos(&world.find("East")->transform());
    // A single frame has to be enough for the whole turn to the next target in the list.
    world.frame();
    EXPECT_NEAR(arrow.forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(world.find("Idle")->transform().eulerAngles().y, 45.0f, 1e-3f) << "no targets: it keeps its heading";
}

} // namespace
} // namespace hp::test
