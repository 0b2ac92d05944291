// This frame's input as the game reads it, driven through the scripted source and the real frame.
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

// Reads the back key where game code does: in update, after the frame's input.
class BackKeyReader : public Behaviour {
    HP_CLASS(BackKeyReader)
  public:
    // One entry per frame in which update ran, so index 0 is the first frame after the component
    // was added.
    std::vector<bool> seen;
    void update() override { seen.push_back(Input::getKeyDown(Key::Escape)); }
};

const ClassInfo& BackKeyReader::staticClass() {
    static const ClassInfo info = ClassBuilder<BackKeyReader>("BackKeyReader");
    return info;
}

class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        engine.addSubsystem(input);
        input.addSource(script);
    }
    // The first step() is frame 1, which is why the scripts below number their events from 1. One
    // engine frame means one poll of the input.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.frame(1.0f / 60.0f);
    }
    std::int64_t frame() const { return engine.time().frameCount; }

    // Declared before the engine: it calls its subsystems while it shuts down.
    ScriptedInput script;
    InputSystem input;
    Engine engine;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPerFrameMovement) {
    struct Expect {
        int count;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    script.touchDown(3, {100, 200}, 1);
    script.touchMove(3, {110, 195}, 2);
    script.touchMove(3, {130, 190}, 2); // two moves in one frame add up
    script.touchUp(3, {130, 190}, 4);
    // One row for each of frames 1 to 5. Frame 2 measures its delta from the position at the end
    // of frame 1: (130, 190) less (100, 200) is (30, -10). Nothing is scripted for frame 3, so the
    // finger is Stationary, and the lifted finger still counts as a touch in frame 4 before it is
    // gone in frame 5.
    const Expect expected[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {130, 190}, {30, -10}},
        {1, TouchPhase::Stationary, {130, 190}, {0, 0}},
        {1, TouchPhase::Ended, {130, 190}, {0, 0}},
        {0, TouchPhase::Ended, {}, {}},
    };
    for (const Expect& e : expected) {
        step();
        SCOPED_TRACE("frame " + std::to_string(frame()));
        ASSERT_EQ(input.touchCount(), e.count);
        if (e.count == 0) continue;
        const Touch& t = input.touch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndTheFirstDrivesThePointer) {
    script.touchDown(1, {10, 10}, 1);
    script.touchDown(2, {500, 300}, 2);
    script.touchMove(1, {20, 30}, 3);
    script.touchMove(2, {520, 300}, 3);
    // All three frames run before the checks, so the deltas and axes below belong to frame 3
    // alone. Finger 1 went from (10, 10) to (20, 30) in it, hence 10 and 20 pixels on the mouse
    // axes.
    step(3);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(1).fingerId, 2);
    EXPECT_EQ(input.touch(1).deltaPosition, glm::vec2(20, 0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(20, 30));
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 10 * input.pointerAxisPerPixel);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 20 * input.pointerAxisPerPixel);
}

TEST_F(InputTest, ATapInsideOneFrameStillShowsBothEdges) {
    // Down and up queued for the same frame: the up waits, so Began and Ended are each seen.
    script.touchDown(0, {5, 5}, 1);
    // The postponed up is delivered in frame 2, so the touch takes two frames although both events
    // name frame 1.
    script.touchUp(0, {5, 5}, 1);
    script.pressKey(Key::Space, 1);
    script.keyUp(Key::Space, 1); // already queued by pressKey for frame 2; a second up is harmless
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.keyUp(Key::Space));
    step();
    EXPECT_EQ(input.touchCount(), 0);
    // Both late ups have been delivered by now, so the script must hold nothing back.
    EXPECT_TRUE(script.done());
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    auto& reader = engine.createObject("reader").addComponent<BackKeyReader>();
    script.keyDown(Key::Escape, 2); // held for three frames
    script.keyUp(Key::Escape, 5);
    script.pressKey(Key::Escape, 7);
    step(8);
    // Entry n - 1 belongs to frame n. The key is held through frames 2 to 4, yet only frame 2
    // reads true; the second press gives the true for frame 7.
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false, false, false, false, true, false}));
}

TEST_F(InputTest, KeyEdgesAndHeldState) {
    struct Case {
        bool held, down, up;
    };
    script.keyDown(Key::W, 1);
    script.keyDown(Key::W, 2); // a repeat while held is no new edge
    script.keyUp(Key::W, 3);
    // Held, down and up for frames 1 to 4. In the frame of the release the key already reads as
    // not held while its up edge is set.
    const Case cases[] = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        step();
        SCOPED_TRACE("frame " + std::to_string(frame()));
        EXPECT_EQ(input.key(Key::W), c.held);
        EXPECT_EQ(input.keyDown(Key::W), c.down);
        EXPECT_EQ(input.keyUp(Key::W), c.up);
        EXPECT_FALSE(input.key(Key::S));
    }
}

TEST_F(InputTest, VirtualAxisWrittenByAControlIsReadBack) {
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f); // exists before any control writes it
    // Maps a control's 0 to 1 range onto the axis range of -1 to 1: 0.8 becomes 0.6.
    Input::setAxis("Vertical", 2 * 0.8f - 1);
    // Three polls go by without a write; unlike the mouse axes, a virtual axis is not cleared by
    // them.
    step(3);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.6f); // stays until written again
    Input::setAxis("Steer", -1.0f);
    EXPECT_EQ(Input::getAxis("Steer"), -1.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

// The first read logs the missing name and the second stays quiet, so code that reads a misspelt
// axis each frame does not flood the log.
TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
    LogCapture log;
    EXPECT_EQ(input.axis("Throttle"), 0.0f);
    EXPECT_EQ(input.axis("Throttle"), 0.0f);
    EXPECT_EQ(log.count("Input: no axis named \"Throttle\"; it reads 0"), 1);
}

TEST_F(InputTest, TouchOutOfRangeIsCancelledNotACrash) {
    LogCapture log;
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(-1).fingerId, -1);
    // Two bad reads with different indices may leave one line between them at most.
    EXPECT_LE(log.lines().size(), 1u);
}

TEST_F(InputTest, MouseAxesReportThisFramesMovementOnly) {
    struct Case {
        glm::vec2 moveTo;
        float wheel, mouseX, mouseY, scroll;
    };
    // The expected values are written out for the default scales: 100 pixels give 10, so a pixel
    // is worth 0.1, and so is a wheel notch. Changing either default in InputSystem means changing
    // these rows.
    const Case cases[] = {
        {{100, 100}, 0, 10, 10, 0},   // from the origin
        {{130, 80}, 1, 3, -2, 0.1f},  // 30 right, 20 down, one notch away
        {{130, 80}, -2, 0, 0, -0.2f}, // no movement: axes back at zero
    };
    // The whole script is queued first, one row per frame, and only then are the frames stepped
    // through.
    std::int64_t f = 1;
    for (const Case& c : cases) {
        script.mouseMove(c.moveTo, f);
        if (c.wheel != 0) script.wheel(c.wheel, f);
        ++f;
    }
    for (const Case& c : cases) {
        step();
        SCOPED_TRACE("frame " + std::to_string(frame()));
        EXPECT_EQ(input.mousePosition(), c.moveTo);
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), c.mouseX);
        EXPECT_FLOAT_EQ(input.axis("Mouse Y"), c.mouseY);
        EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), c.scroll);
    }
    // A frame without any event must clear the axes as well, not just one whose move ends where it
    // began.
    step();
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, LeftMouseButtonIsOneFinger) {
    script.mouseDown(0, {50, 60}, 1);
    script.mouseMove({70, 60}, 2);
    script.mouseUp(0, {70, 60}, 3);
    // Pressed in the very frame in which the left button goes up, so the finger's end and the
    // other button's edge have to be kept apart.
    script.mouseDown(1, {70, 60}, 3); // the right button is no finger
    step();
    EXPECT_TRUE(input.mouseButtonDown(0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, InputSystem::kMouseFinger);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    step();
    EXPECT_TRUE(input.mouseButton(0));
    EXPECT_FALSE(input.mouseButtonDown(0));
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(20, 0));
    step();
    EXPECT_TRUE(input.mouseButtonUp(0));
    EXPECT_TRUE(input.mouseButtonDown(1));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    step();
    // The finger is gone although the right button is still held.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.mouseButton(1));
}

TEST_F(InputTest, AccelerationHoldsUntilTheNextReading) {
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1)); // lying face up
    script.setAcceleration({0.1f, -1.0f, 0.0f}, 2);
    step();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));
    // Runs frames 2 to 4. The reading arrives in frame 2 and has to survive two frames that bring
    // no new one.
    step(3);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.1f, -1.0f, 0.0f));
}

TEST_F(InputTest, NextFrameEventsArriveOnTheNextPollWhateverItsNumber) {
    step(5);
    // Without a frame number the press goes down at the next poll, here frame 6, and comes up at
    // the one after.
    script.pressKey(Key::Escape);
    step();
    EXPECT_TRUE(input.keyDown(Key::Escape));
    step();
    EXPECT_TRUE(input.keyUp(Key::Escape));
}

} // namespace
} // namespace hp
