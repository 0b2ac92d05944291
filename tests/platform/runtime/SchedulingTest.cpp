// Fixed steps, delayed calls and timed sequences, all in game time.
#include "Probe.h"
#include "platform/runtime/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

using ::testing::ElementsAre;

// Counts entries that match the whole text, label included, since the journal was last cleared.
int countOf(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

class Scheduling : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        probe = &engine.createObject("host").addComponent<Probe>();
        probe->label = "p";
        // A frame of zero length lets start run without moving game time. The clear that follows
        // leaves the tests with a probe that is already started and an empty journal.
        engine.frame(0.0f);
        journal().clear();
    }
    Engine engine;
    // The engine owns the probe, so the pointer is valid only until the host object is destroyed.
    Probe* probe = nullptr;
};

TEST_F(Scheduling, FixedStepsFollowScaledGameTime) {
    struct Case {
        float timeScale, frameDt;
        int frames, steps;
    };
    // The counts follow from a step of 0.02 s. Ten frames of 0.1 s give 1 s and 50 steps, and a
    // tenth of that speed gives 5. A 2 s frame is capped at a third of a second, which holds 16
    // whole steps. Frames of 0.01 s are shorter than a step, so their time must carry over from
    // frame to frame to reach 5.
    for (const Case c : {Case{1.0f, 0.1f, 10, 50}, Case{0.1f, 0.1f, 10, 5}, Case{0.0f, 0.1f, 10, 0},
                         Case{1.0f, 2.0f, 1, 16}, Case{1.0f, 0.01f, 10, 5}}) {
        journal().clear();
        engine.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i)
            engine.frame(c.frameDt);
        EXPECT_EQ(countOf("p.fixedUpdate"), c.steps) << "scale " << c.timeScale << " dt " << c.frameDt;
    }
}

TEST_F(Scheduling, DeltaTimeIsScaledCappedAndFixedInsideSteps) {
    engine.time().timeScale = 0.5f;
    // The frame is first capped at 1/3 s and then halved by the time scale, giving about 0.167 s.
    // The unscaled value keeps the full second, without the cap. The fixture's first frame added
    // nothing to the total time.
    engine.frame(1.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f);
    EXPECT_NEAR(engine.time().time, 0.5 / 3.0, 1e-6);
}

TEST_F(Scheduling, DelayedCallsCountGameTimeAndStopWithTheirObject) {
    // Two frames reach 0.2 s and the call is not yet due. The third reaches 0.3 s.
    probe->invoke("ping", 0.3f);
    for (int i = 0; i < 2; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 0);
    engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 1);

    // Ten frames make 1 s, so the call comes at 0.2, 0.4, 0.6, 0.8 and 1.0 s. These five add to
    // the single call counted above, and the two frames after disabling bring the total to 7.
    probe->invokeRepeating("ping", 0.2f, 0.2f);
    EXPECT_TRUE(probe->isInvoking("ping"));
    for (int i = 0; i < 10; ++i)
        engine.frame(0.1f); // every 0.2 s
    EXPECT_EQ(countOf("p.ping"), 1 + 5);

    probe->setEnabled(false); // disabling alone does not stop it
    for (int i = 0; i < 2; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 7);
    probe->setEnabled(true);

    probe->gameObject().setActive(false); // deactivation ends it
    EXPECT_FALSE(probe->isInvoking("ping"));
    // Activating the object again does not bring the repeating call back, so the count stays at 7.
    probe->gameObject().setActive(true);
    for (int i = 0; i < 4; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 7);

    // With game time standing still, even a call with no delay does not run.
    engine.time().timeScale = 0.0f;
    probe->invoke("ping", 0.0f);
    for (int i = 0; i < 5; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 7);
    probe->cancelInvoke("ping");
    EXPECT_FALSE(probe->isInvoking("ping"));
}

// A name that keeps failing is logged once, not on every attempt. invoke and callMethod word their
// messages differently, so each is counted by itself.
TEST_F(Scheduling, UnknownMethodNamesLogOnceAndDoNothing) {
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        probe->invoke("noSuchMethod", 0.0f);
    EXPECT_FALSE(callMethod(*probe, "alsoMissing"));
    EXPECT_FALSE(callMethod(*probe, "alsoMissing"));
    EXPECT_EQ(log.count("Probe: no method named 'noSuchMethod' to invoke"), 1);
    EXPECT_EQ(log.count("Probe on 'host': no method named 'alsoMissing'"), 1);
    EXPECT_EQ(probe->startSequence("ping"), 0u); // a plain method is not a sequence
}

TEST_F(Scheduling, CallsByNamePassTheirArgument) {
    EXPECT_TRUE(callMethod(*probe, "setCount", MethodArg::of(4)));
    // The same call made on the object reaches its component, and the float 2.0 arrives as the int
    // 2.
    EXPECT_TRUE(callMethod(probe->gameObject(), "setCount", MethodArg::of(2.0f)));
    EXPECT_EQ(probe->count, 2);
    EXPECT_THAT(journal(), ElementsAre("p.setCount 4", "p.setCount 2"));
}

TEST_F(Scheduling, SequenceWaitsGameSecondsAndResumesAfterUpdate) {
    probe->startSequence("waitThenPing", MethodArg::of(0.25f));
    EXPECT_THAT(journal(), ElementsAre("p.wait")); // runs at once up to its first wait
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_EQ(countOf("p.ping"), 0);
    journal().clear();
    // The third frame takes the clock from 0.2 to 0.3 s, past the wait of 0.25 s. The sequence
    // resumes between update and lateUpdate, after the five fixed steps that 0.1 s holds.
    engine.frame(0.1f);
    EXPECT_THAT(journal(), ElementsAre("p.fixedUpdate", "p.fixedUpdate", "p.fixedUpdate", "p.fixedUpdate",
                                       "p.fixedUpdate", "p.update", "p.ping", "p.lateUpdate", "p.onGUI"));
}

TEST_F(Scheduling, SequencesEndWithDeactivationOrDestructionButNotWithDisabling) {
    // The lambda captures nothing and takes its argument by value, so the suspended coroutine
    // keeps all it needs in its own frame.
    auto wait = [](float s) -> Sequence {
        co_await waitSeconds(s);
        journal().push_back("done");
    };
    probe->startSequence(wait(0.1f));
    probe->setEnabled(false);
    engine.frame(0.2f);
    EXPECT_EQ(countOf("done"), 1);

    probe->startSequence(wait(0.1f));
    // Switching the object off and on at once is enough to end the sequence for good. Nothing
    // resumes it afterwards.
    probe->gameObject().setActive(false);
    probe->gameObject().setActive(true);
    engine.frame(0.2f);
    EXPECT_EQ(countOf("done"), 1);
    EXPECT_EQ(engine.runningSequences(), 0u);

    probe->startSequence(wait(0.1f));
    engine.destroy(probe->gameObject()); // goes at the end of the next frame, before the wait is over
    engine.frame(0.01f);
    // This frame would have finished the wait of 0.1 s, but the host was removed in the frame
    // before. The probe pointer must not be used from here on.
    engine.frame(0.2f);
    EXPECT_EQ(countOf("done"), 1);
}

TEST_F(Scheduling, FramesEndOfFrameAndNestedSequences) {
    auto inner = []() -> Sequence {
        journal().push_back("inner");
        co_await nextFrame();
        journal().push_back("inner again");
    };
    // A lambda coroutine reads its captures through the closure object, so the closure has to
    // outlive the coroutine. As a local of the test it does.
    auto outer = [inner]() -> Sequence {
        co_await inner();
        journal().push_back("outer");
        co_await endOfFrame();
        journal().push_back("end of frame");
    };
    probe->startSequence(outer());
    EXPECT_THAT(journal(), ElementsAre("inner"));
    journal().clear();
    // One frame carries the sequence to its end. The inner one resumes after update and finishes,
    // the outer one goes straight on, and its last part waits until onGUI is done.
    engine.frame(0.001f);
    EXPECT_THAT(journal(),
                ElementsAre("p.update", "inner again", "outer", "p.lateUpdate", "p.onGUI", "end of frame"));
}

TEST_F(Scheduling, SequenceOnAnInactiveObjectIsRefused) {
    LogCapture log;
    probe->gameObject().setActive(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(probe->startSequence("waitThenPing", MethodArg::of(1.0f)), 0u);
    EXPECT_TRUE(log.contains("object 'host' is inactive"));
}

} // namespace
} // namespace hp::test
