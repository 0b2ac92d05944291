// Tweens driven through the game clock: what the callbacks receive and where objects end up.
#include "platform/tween/Tweens.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp {
namespace {

using ::testing::ElementsAre;

/// Records what the tween facility calls on it, by name.
class Recorder : public Behaviour {
    HP_CLASS(Recorder)
  public:
    // Both callbacks append here in order of arrival, so one list shows the order and number of
    // deliveries whichever type the tween uses.
    std::vector<float> got; // values delivered to `level` and `count`
    int done = 0;
    int other = 0;
    std::size_t doneAfter = 0; // deliveries before the first `done`
    // Counts deliveries through `count` alone, which tells a tween of whole numbers from a float
    // one.
    int wholeCalls = 0;

    void level(float v) { got.push_back(v); }
    void count(int v) {
        got.push_back(static_cast<float>(v));
        ++wholeCalls;
    }
    void finished() {
        // Only the first completion records the size. If a value arrived after it, got would end
        // up longer than doneAfter.
        if (done++ == 0) doneAfter = got.size();
    }
    void otherFinished() { ++other; }
};

const ClassInfo& Recorder::staticClass() {
    // Tweens find callbacks by the strings given here, not by the C++ names: "done" calls
    // finished(), since done itself is the counter. The table is built once, on the first call.
    static const ClassInfo info = ClassBuilder<Recorder>("Recorder")
                                      .method("level", &Recorder::level)
                                      .method("count", &Recorder::count)
                                      .method("done", &Recorder::finished)
                                      .method("other", &Recorder::otherFinished);
    return info;
}

class TweensTest : public ::testing::Test {
  protected:
    Recorder& make(const char* name) { return engine.createObject(name).addComponent<Recorder>(); }
    // A quarter of a second is exact in binary, so the positions of linear tweens can be compared
    // with == in many tests. A step first applies the progress reached so far and then advances
    // it, so the first frame of a tween shows its starting value.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    float x() const { return ship.transform().position().x; }

    // Declaration order matters: the three members below are initialised from engine, and members
    // are destroyed in reverse, so tweens goes before the engine it refers to.
    Engine engine;
    Tweens tweens{engine};
    GameObject& ship = engine.createObject("ship");
    Recorder& rec = ship.addComponent<Recorder>();
};

TEST_F(TweensTest, ValueTweenDeliversEveryStepThenTheTargetOnceMoreThenCompletes) {
    struct Case {
        const char* what;
        TweenArgs args;
        std::vector<float> expected;
        bool whole;
    };
    // With the default time of 1 s the progress applied is 0, 0.25, 0.5, 0.75 and 1. From 0 to 10
    // that gives 2.5 and 7.5 on the way, which become 2 and 8 because halves go to the even
    // neighbour. The default curve at 0.5 gives 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {"linear float",
         {{"from", 1.0f},
          {"to", 0.0f},
          {"easetype", "linear"},
          {"onupdate", "level"},
          {"oncomplete", "done"}},
         {1.0f, 0.75f, 0.5f, 0.25f, 0.0f},
         false},
        {"whole numbers, rounded half to even",
         {{"FROM", 0}, {"To", 10}, {"EaseType", "Linear"}, {"onUpdate", "count"}, {"onComplete", "done"}},
         {0.0f, 2.0f, 5.0f, 8.0f, 10.0f},
         true},
        {"defaults: 1 s, exponential ease-out",
         {{"from", 0.0f}, {"to", 1.0f}, {"onupdate", "level"}, {"oncomplete", "done"}},
         {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f},
         false},
    };
    for (const Case& c : cases) {
        Recorder& r = make(c.what);
        Tweens::valueTo(r.gameObject(), c.args);
        // Three frames more than the five needed, so a surplus delivery or a second completion
        // would be caught.
        frames(8);
        ASSERT_EQ(r.got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.got[i], c.expected[i], 1e-6f) << c.what << " #" << i;
        // Compared exactly, unlike the steps before it: the last value must be the target itself,
        // not a rounded result of the curve.
        EXPECT_EQ(r.got.back(), c.expected.back()) << c.what << ": ends exactly on 'to'";
        EXPECT_EQ(r.done, 1) << c.what;
        EXPECT_EQ(r.doneAfter, c.expected.size()) << c.what;
        EXPECT_EQ(r.wholeCalls > 0, c.whole) << c.what;
    }
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    ship.transform().setPosition({1.0f, 2.0f, 3.0f});
    Tweens::moveTo(ship, {{"x", 10.0f}, {"delay", 0.5f}, {"time", 1.0f}, {"easetype", "linear"}});
    frames(1);
    EXPECT_EQ(x(), 1.0f) << "nothing moves during the delay";
    // Moves the ship in mid-delay. The tween must start from 4, so a quarter of the way to 10 is
    // 5.5; a start taken at the call would give 3.25. Only x was asked for, so y and z stay as
    // they are.
    ship.transform().setPosition({4.0f, 2.0f, 3.0f});
    frames(2); // the delay ends in the first of these; the second moves a quarter of the way
    EXPECT_EQ(ship.transform().position(), glm::vec3(5.5f, 2.0f, 3.0f));
    frames(4);
    EXPECT_EQ(ship.transform().position(), glm::vec3(10.0f, 2.0f, 3.0f));
}

TEST_F(TweensTest, SpeedReplacesTimeByTheDistanceAtTheStart) {
    struct Case {
        const char* what;
        void (*start)(GameObject&, const TweenArgs&);
        glm::vec3 euler, scale;
        TweenArgs args;
        int completesInFrame; // 0.25 s frames: a tween of T seconds completes in frame 4T + 1
    };
    // The duration is distance over speed. The move covers 5 units, the length of (3, 4, 0), in 1
    // s and completes in frame 5, its "time" of 10 ignored. Turning from 350 to 10 measures the
    // short way, 20 degrees, so it takes 2 s and not 34.
    const Case cases[] = {
        {"move 5 units at 5",
         Tweens::moveTo,
         {},
         glm::vec3(1.0f),
         {{"position", glm::vec3(3.0f, 4.0f, 0.0f)}, {"speed", 5.0f}, {"time", 10.0f}},
         5},
        {"rotate 90 degrees at 180",
         Tweens::rotateTo,
         {},
         glm::vec3(1.0f),
         {{"y", 90.0f}, {"speed", 180}},
         3},
        {"rotate 350 to 10 is 20 degrees",
         Tweens::rotateTo,
         {0.0f, 350.0f, 0.0f},
         glm::vec3(1.0f),
         {{"y", 10.0f}, {"speed", 10.0f}},
         9},
        {"scale by 2 at 1", Tweens::scaleTo, {}, glm::vec3(1.0f), {{"z", 3.0f}, {"speed", 1.0f}}, 9},
        {"value 0 to 10 at 20",
         Tweens::valueTo,
         {},
         glm::vec3(1.0f),
         {{"from", 0.0f}, {"to", 10.0f}, {"speed", 20.0f}},
         3},
    };
    for (const Case& c : cases) {
        Recorder& r = make(c.what);
        r.transform().setEulerAngles(c.euler);
        r.transform().setLocalScale(c.scale);
        // A copy, because set() changes the arguments and the case is const.
        TweenArgs args = c.args;
        c.start(r.gameObject(), args.set("oncomplete", "done"));
        int frame = 0;
        // The limit ends the loop if the tween never completes; 20 matches no expected frame, so
        // the check below then fails.
        while (r.done == 0 && frame < 20) {
            engine.frame(0.25f);
            ++frame;
        }
        EXPECT_EQ(frame, c.completesInFrame) << c.what;
    }
}

TEST_F(TweensTest, RotateTakesTheShortWayRoundEachAngle) {
    struct Case {
        float from, to, quarter, half;
    };
    // From 90 to 300 is 210 degrees upwards but 150 downwards, so the turn goes down: a quarter is
    // 90 - 37.5 = 52.5 and half is 15. The first two cases cross 0 in either direction, and the
    // last has a negative target.
    for (const Case c :
         {Case{350, 10, 355, 0}, Case{10, 350, 5, 0}, Case{90, 300, 52.5f, 15}, Case{0, -90, 337.5f, 315}}) {
        ship.transform().setEulerAngles({0.0f, c.from, 0.0f});
        Tweens::rotateTo(ship, {{"y", c.to}, {"time", 1.0f}, {"easetype", "linear"}});
        frames(2);
        // Compares the difference between angles, since one direction can read as 0 or 360, or as
        // -90 or 270.
        EXPECT_NEAR(mathf::deltaAngle(c.quarter, ship.transform().eulerAngles().y), 0.0f, 1e-3f)
            << c.from << " -> " << c.to;
        frames(1);
        EXPECT_NEAR(mathf::deltaAngle(c.half, ship.transform().eulerAngles().y), 0.0f, 1e-3f)
            << c.from << " -> " << c.to;
        frames(3);
        EXPECT_NEAR(mathf::deltaAngle(c.to, ship.transform().eulerAngles().y), 0.0f, 1e-3f)
            << c.from << " -> " << c.to;
        // The turn has ended and been dropped, so it cannot disturb the next case, which uses the
        // same ship.
        EXPECT_EQ(Tweens::count(ship), 0);
    }
}

TEST_F(TweensTest, NewMoveReplacesTheRunningOneWhenItStartsWithoutCompletingIt) {
    Tweens::moveTo(ship, {{"x", 10.0f}, {"time", 1.0f}, {"easetype", "linear"}, {"oncomplete", "done"}});
    frames(2);
    Tweens::moveTo(
        ship,
        {{"y", 5.0f}, {"time", 0.5f}, {"delay", 0.5f}, {"easetype", "linear"}, {"oncomplete", "other"}});
    frames(1);
    EXPECT_EQ(x(), 5.0f) << "the first keeps running while the second waits";
    EXPECT_EQ(Tweens::count(ship), 2);
    // The first tween still takes its step to 7.5 in this frame; then the delay runs out, and the
    // second tween removes it as it starts.
    frames(1);
    EXPECT_EQ(Tweens::count(ship), 1);
    frames(6);
    // x stays at 7.5, where the first tween was cut off, because the second moves y alone.
    EXPECT_EQ(ship.transform().position(), glm::vec3(7.5f, 5.0f, 0.0f)) << "no snap to the first target";
    EXPECT_EQ(rec.done, 0);
    EXPECT_EQ(rec.other, 1);
}

TEST_F(TweensTest, ValueTweensNeverReplaceEachOtherAndCallTheirNamedTargets) {
    Recorder& hud = make("hud");
    Tweens::valueTo(ship, {{"from", 0.0f}, {"to", 1.0f}, {"onupdate", "level"}, {"oncomplete", "done"}});
    frames(1);
    // Runs on the ship beside the first value tween, but both callbacks are sent to the hud. The
    // target arguments accept a pointer or a reference to the object.
    Tweens::valueTo(ship, {{"from", 0},
                           {"to", 4},
                           {"easetype", "linear"},
                           {"onupdate", "count"},
                           {"onupdatetarget", &hud.gameObject()},
                           {"oncomplete", "other"},
                           {"oncompletetarget", hud.gameObject()}});
    frames(8);
    // One delivery before the second tween was added and four after: the first ran to its end
    // undisturbed.
    EXPECT_EQ(rec.got.size(), 5u);
    EXPECT_EQ(rec.done, 1);
    EXPECT_THAT(hud.got, ElementsAre(0.0f, 1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(hud.other, 1);
    // A named target replaces the tween's own object; the ship is not called as well.
    EXPECT_EQ(rec.other, 0);
}

TEST_F(TweensTest, PauseAllFreezesRunningTweensAndDelaysButNotLaterOnes) {
    Tweens::valueTo(ship, {{"from", 0.0f}, {"to", 1.0f}, {"easetype", "linear"}, {"onupdate", "level"}});
    Tweens::moveTo(ship, {{"x", 4.0f}, {"delay", 1.0f}, {"time", 1.0f}, {"easetype", "linear"}});
    // The value tween has delivered 0 and 0.25, and half of the move's one-second delay has
    // passed.
    frames(2);
    Tweens::pauseAll();
    Recorder& late = make("late");
    Tweens::valueTo(late.gameObject(), {{"from", 0.0f}, {"to", 1.0f}, {"onupdate", "level"}});
    frames(4);
    EXPECT_THAT(rec.got, ElementsAre(0.0f, 0.25f));
    // Started after pauseAll(), so it runs in all four frames: the pause marks the tweens that
    // exist at the call and is no lasting state for new ones.
    EXPECT_EQ(late.got.size(), 4u);
    Tweens::resumeAll();
    // The value tween goes on with 0.5, the very next step; the time spent paused is not made up.
    frames(1);
    EXPECT_THAT(rec.got, ElementsAre(0.0f, 0.25f, 0.5f));
    EXPECT_EQ(x(), 0.0f);
    frames(2); // half a second of delay was left: the move starts in the first of these
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensAndDelays) {
    Recorder& buoy = make("buoy");
    Tweens::moveTo(ship, {{"x", 4.0f}, {"time", 1.0f}, {"easetype", "linear"}});
    Tweens::valueTo(buoy.gameObject(),
                    {{"from", 0.0f}, {"to", 1.0f}, {"delay", 0.75f}, {"onupdate", "level"}});
    frames(2);
    EXPECT_EQ(x(), 1.0f);
    engine.time().timeScale = 0.0f;
    // Progress had reached 0.5 when time stopped, but the ship still stood at the 0.25 applied
    // last. The first frozen frame therefore moves it from 1 to 2, and the other nine repeat that
    // position.
    frames(10); // each step still applies the progress reached before the freeze, and no more
    EXPECT_EQ(x(), 2.0f);
    EXPECT_TRUE(buoy.got.empty());
    engine.time().timeScale = 1.0f;
    frames(3);
    EXPECT_EQ(x(), 4.0f);
    // The delay had 0.25 s left, which the first frame uses up. That same frame already delivers
    // the starting value, so three frames give three deliveries.
    EXPECT_EQ(buoy.got.size(), 3u);
}

TEST_F(TweensTest, DestroyedObjectEndsItsTweensSilently) {
    GameObject& buoy = engine.createObject("buoy");
    // Both callbacks go to the ship, which outlives the buoy, so any call made after the buoy is
    // destroyed would be recorded.
    Tweens::valueTo(buoy, {{"from", 0.0f},
                           {"to", 1.0f},
                           {"onupdate", "level"},
                           {"onupdatetarget", &ship},
                           {"oncomplete", "done"},
                           {"oncompletetarget", &ship}});
    // Still waiting out its delay when the buoy goes: tweens that have not started must be removed
    // too.
    Tweens::moveTo(buoy, {{"x", 3.0f}, {"delay", 0.5f}});
    frames(1);
    EXPECT_EQ(rec.got.size(), 1u);
    LogCapture log;
    engine.destroy(buoy);
    Tweens::pauseAll(); // paused tweens of a destroyed object go too
    frames(10);
    EXPECT_EQ(rec.got.size(), 1u);
    EXPECT_EQ(rec.done, 0);
    EXPECT_THAT(log.lines(), ::testing::IsEmpty());
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, TweensOfBodiesStepInTheFixedStep) {
    // The predicate decides which objects count as having a body, here by name alone. Their tweens
    // step with the fixed step and the others once per frame.
    tweens.setHasBody([](const GameObject& go) { return go.name() == "ship"; });
    Recorder& flag = make("flag");
    for (GameObject* go : {&ship, &flag.gameObject()})
        Tweens::valueTo(*go, {{"from", 0.0f}, {"to", 1.0f}, {"easetype", "linear"}, {"onupdate", "level"}});
    engine.frame(0.1f); // five fixed steps
    ASSERT_EQ(rec.got.size(), 5u);
    // Each fixed step is 0.02 s and the first applies 0, so the fifth applies 4 * 0.02. 0.02 is
    // not exact in binary, hence the tolerance.
    EXPECT_NEAR(rec.got[4], 0.08f, 1e-6f);
    EXPECT_EQ(flag.got.size(), 1u);
}

TEST_F(TweensTest, ScaleFromJumpsAtOnceHoldsWhileInactiveAndStopEndsQuietly) {
    ship.transform().setLocalScale(glm::vec3(2.0f));
    // Takes the given scale at once, before the delay, and then runs back to the scale found at
    // the call, which is 2.
    Tweens::scaleFrom(ship, {{"scale", glm::vec3(0.0f)},
                             {"delay", 0.25f},
                             {"time", 0.5f},
                             {"easetype", "linear"},
                             {"oncomplete", "done"}});
    EXPECT_EQ(ship.transform().localScale(), glm::vec3(0.0f));
    frames(1);
    ship.setActive(false);
    // No progress is made while the object is inactive. Had these frames counted, the tween of 0.5
    // s would be over and the scale back at 2.
    frames(3);
    EXPECT_EQ(ship.transform().localScale(), glm::vec3(0.0f));
    ship.setActive(true);
    frames(1);
    // Half-way from 0 to 2: one step of 0.25 s in a tween of 0.5 s.
    EXPECT_EQ(ship.transform().localScale(), glm::vec3(1.0f));
    frames(1);
    EXPECT_EQ(ship.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(rec.done, 1);

    Tweens::moveTo(ship, {{"x", 4.0f}, {"easetype", "linear"}, {"oncomplete", "done"}});
    frames(2);
    // Leaves the ship where its last step put it, a quarter of the way to 4, and calls no
    // completion: done keeps the 1 from the scale tween.
    Tweens::stop(ship);
    frames(5);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_EQ(rec.done, 1);
}

TEST_F(TweensTest, IsLocalChoosesLocalOrWorldPositionAndAngles) {
    GameObject& dock = engine.createObject("dock");
    // The offset and the quarter turn keep the two spaces apart. A local x of 1 under this dock
    // leaves the world x at about 10, so a tween working in the wrong space misses its target.
    dock.transform().setPosition({10.0f, 0.0f, 0.0f});
    dock.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    ship.transform().setParent(&dock.transform(), false);
    struct Case {
        void (*start)(GameObject&, const TweenArgs&);
        bool local;
        float target;
        glm::vec3 (*read)(const Transform&);
    };
    const Case cases[] = {
        {Tweens::moveTo, true, 1.0f, [](const Transform& t) { return t.localPosition(); }},
        {Tweens::moveTo, false, 1.0f, [](const Transform& t) { return t.position(); }},
        {Tweens::rotateTo, true, 30.0f, [](const Transform& t) { return t.localEulerAngles(); }},
        {Tweens::rotateTo, false, 30.0f, [](const Transform& t) { return t.eulerAngles(); }},
    };
    for (const Case& c : cases) {
        // Each case starts from the dock's own position and angles, so nothing left by the case
        // before can pass for a result.
        ship.transform().setLocalPosition(glm::vec3(0.0f));
        ship.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Half a second completes in the third frame; the fourth is a spare.
        c.start(ship, {{"x", c.target}, {"islocal", c.local}, {"time", 0.5f}});
        frames(4);
        EXPECT_NEAR(c.read(ship.transform()).x, c.target, 1e-4f) << "local " << c.local;
    }
}

TEST_F(TweensTest, LoopsRunAgainAndRealTimeTweensIgnoreTheTimeScale) {
    Recorder& bell = make("bell");
    Tweens::valueTo(ship, {{"from", 0.0f},
                           {"to", 1.0f},
                           {"time", 0.5f},
                           {"easetype", "linear"},
                           {"looptype", "pingPong"},
                           {"onupdate", "level"},
                           {"oncomplete", "done"}});
    Tweens::valueTo(bell.gameObject(), {{"from", 0.0f},
                                        {"to", 1.0f},
                                        {"time", 0.5f},
                                        {"easetype", "linear"},
                                        {"looptype", "loop"},
                                        {"onupdate", "level"}});
    frames(6);
    // The end value appears twice because each lap delivers both its ends: the first finishes on 1
    // and the way back begins there. A plain loop jumps from 1 to 0 instead.
    EXPECT_THAT(rec.got, ElementsAre(0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f));
    // Completion is called at the end of each lap, not once for the whole tween.
    EXPECT_EQ(rec.done, 2);
    EXPECT_THAT(bell.got, ElementsAre(0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f));

    Recorder& clock = make("clock");
    Tweens::valueTo(clock.gameObject(), {{"from", 0.0f},
                                         {"to", 1.0f},
                                         {"time", 0.5f},
                                         {"ignoreTimeScale", true},
                                         {"easetype", "linear"},
                                         {"onupdate", "level"}});
    // Stops game time altogether; the clock's tween still advances by the 0.25 s given to each
    // frame and reaches its target in three.
    engine.time().timeScale = 0.0f;
    frames(4);
    EXPECT_THAT(clock.got, ElementsAre(0.0f, 0.5f, 1.0f));
}

TEST_F(TweensTest, BadParametersLogOneLineNamingThem) {
    LogCapture log;
    // Four faults in one call: an unknown curve, an unknown parameter, a value of the wrong type
    // and one out of range. Each is logged and set aside, and the tween still starts.
    Tweens::valueTo(ship, {{"from", 0.0f},
                           {"to", 1.0f},
                           {"easetype", "easeOutQuint"},
                           {"colour", 3},
                           {"time", "long"},
                           {"speed", -2.0f},
                           {"onupdate", "level"}});
    // Without "to" there is nothing to run towards, so this call logs its line and starts no
    // tween.
    Tweens::valueTo(ship, {{"from", 0.0f}, {"onupdate", "level"}});
    EXPECT_TRUE(log.contains("easeOutQuint"));
    EXPECT_TRUE(log.contains("'colour'"));
    EXPECT_TRUE(log.contains("'time' wants a number"));
    EXPECT_TRUE(log.contains("'speed' must be above 0"));
    EXPECT_TRUE(log.contains("needs both 'from' and 'to'"));
    EXPECT_EQ(log.lines().size(), 5u);
    frames(8); // the first still runs, on the default curve and time
    // Five deliveries mean the default of 1 s was used and that the second call added none. The
    // third value, 1 - 2^-5, belongs to the default exponential curve; a linear one would give
    // 0.5.
    ASSERT_EQ(rec.got.size(), 5u);
    EXPECT_NEAR(rec.got[2], 0.96875f, 1e-6f);
}

} // namespace
} // namespace hp
