// Animators on the real frame loop: parameters, transitions, clips, events and lifecycle.
#include "platform/anim/Animator.h"

#include "AllocationCounter.h"
#include "platform/anim/Animators.h"
#include "platform/anim/ColorTarget.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hp {
namespace {

using ::testing::ElementsAre;

/// Records the calls clips make on its object and the colour they set.
class Receiver : public Component, public ColorTarget {
    // Gives the class the staticClass defined below, which publishes its methods by name.
    HP_CLASS(Receiver)
  public:
    std::vector<std::string> calls;
    Color color{0.0f};
    void ping() { calls.push_back("ping"); }
    void mark(std::string what) { calls.push_back(what); }
    // The animator reaches the colour through the ColorTarget interface; storing it lets a test
    // read the last value applied.
    void setAnimatedColor(const Color& c) override { color = c; }
};

// Built once, on first use. The names given here are the ones clip events must use, such as "ping"
// and "mark".
const ClassInfo& Receiver::staticClass() {
    static const ClassInfo info =
        ClassBuilder<Receiver>("Receiver").method("ping", &Receiver::ping).method("mark", &Receiver::mark);
    return info;
}

// Parses a controller and fails the test if the parser collected any errors. The caller shares
// ownership of the result with the animators that use it.
std::shared_ptr<const AnimatorController> controllerOf(const char* json) {
    LoadContext ctx("test.json");
    auto c = AnimatorController::parse(nlohmann::json::parse(json), ctx);
    EXPECT_THAT(ctx.errors(), ElementsAre()) << json;
    return c;
}

// One clip moving x from 0 to 10 over a second; "go" (a trigger) and "hot" (a boolean) lead
// to the other states.
constexpr const char* kSlide = R"({
  "parameters": [ { "name": "go", "type": "trigger" }, { "name": "hot", "type": "bool" } ],
  "states": [ { "name": "idle" },
              { "name": "slide", "clip": { "length": 1, "tracks": [ { "property": "localPosition",
                  "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [10, 0, 0] } ] } ] } },
              { "name": "warn" } ],
  "transitions": [ { "from": "idle", "to": "slide", "conditions": [ { "param": "go" } ] },
                   { "from": "slide", "to": "idle", "conditions": [ { "param": "go" } ] },
                   { "from": "any", "to": "warn", "conditions": [ { "param": "hot", "value": true } ] },
                   { "from": "warn", "to": "idle", "conditions": [ { "param": "hot", "value": false } ] } ]
})";

class Animating : public ::testing::Test {
  protected:
    // A quarter is exact in binary, so adding up frames gives exact times and the tests can
    // foresee which frame lands on a key.
    static constexpr float kStep = 0.25f;

    // The returned animator belongs to its object. It has not been stepped yet, so parameters set
    // now are seen by its first frame.
    Animator& animate(GameObject& go, const char* json) {
        auto& a = go.addComponent<Animator>();
        a.setController(controllerOf(json));
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kStep);
    }
    float x(GameObject& go) const { return go.transform().localPosition().x; }

    // Declared before the animators, which are built from it and must be destroyed first.
    Engine engine;
    Animators animators{engine, HARBOR_FIXTURE_DIR};
};

TEST_F(Animating, ATriggerMovesTheStateOnceAndClearsItself) {
    GameObject& go = engine.createObject("Panel");
    Animator& a = animate(go, kSlide);
    // The first frame enters the default state.
    frames(1);
    EXPECT_EQ(a.stateName(), "idle");

    // Set twice before one step: one transition, and the trigger is spent by it.
    a.setTrigger("go");
    a.setTrigger("go");
    frames(1);
    EXPECT_EQ(a.stateName(), "slide");
    // A trigger can be read like a boolean, which is how the test sees that the transition has
    // used it up.
    EXPECT_FALSE(a.getBool("go"));
    frames(3);
    EXPECT_EQ(a.stateName(), "slide"); // "go" again would have led back to idle

    // A trigger no transition of the current state uses waits until one does.
    a.setTrigger("go");
    // Withdrawn before a frame runs; otherwise the "go" transition of slide would lead back to
    // idle in the next one.
    a.resetTrigger("go");
    frames(1);
    EXPECT_EQ(a.stateName(), "slide");
}

TEST_F(Animating, ABooleanLeadsThereAndBackAndStaysUntilChanged) {
    GameObject& go = engine.createObject("DamageIcon");
    Animator& a = animate(go, kSlide);
    a.setBool("hot", true);
    frames(1);
    EXPECT_EQ(a.stateName(), "warn");
    frames(4); // still true: no restart of "warn" from any state
    EXPECT_EQ(a.stateName(), "warn");
    // The frame that entered the state counted as time 0, so four more make 1.0 s. Had the "any"
    // transition fired again, the time would be back near zero.
    EXPECT_DOUBLE_EQ(a.stateTime(), 4 * kStep);
    EXPECT_TRUE(a.getBool("hot"));
    a.setBool("hot", false);
    frames(1);
    EXPECT_EQ(a.stateName(), "idle");
}

TEST_F(Animating, AnExitTimeWaitsForTheClipAndATriggerFromAnyStateRestartsIt) {
    GameObject& go = engine.createObject("Ship");
    Animator& a = animate(go, R"({"parameters": [{"name": "again", "type": "trigger"}],
      "states": [{"name": "up", "clip": {"length": 0.5, "tracks": [{"property": "localPosition",
                    "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [10, 0, 0]}]}]}},
                 {"name": "rest"}],
      "transitions": [{"from": "up", "to": "rest", "exitTime": 1},
                      {"from": "any", "to": "up", "conditions": [{"param": "again"}]}]})");
    // The clip stands at 0 after the first frame and at 0.25 s after the second.
    frames(2);
    EXPECT_EQ(a.stateName(), "up");
    // The next frame would reach 0.5 s and leave for rest. The trigger wins instead, and it may
    // re-enter the state it is already in.
    a.setTrigger("again");
    frames(1);
    EXPECT_EQ(a.stateName(), "up");
    EXPECT_FLOAT_EQ(x(go), 0.0f); // entered again, sampled at its start
    EXPECT_FALSE(a.getBool("again"));
    frames(1);
    EXPECT_EQ(a.stateName(), "up");
    // After the restart the frames stand at 0, 0.25 and 0.5 s. An exitTime of 1 means one full
    // clip length, here 0.5 s, so this is the frame that leaves.
    frames(1);
    EXPECT_EQ(a.stateName(), "rest"); // the end of the clip reached
    // The rest state has no clip, so the object keeps the last value written, the end of the
    // track.
    EXPECT_FLOAT_EQ(x(go), 10.0f);
}

TEST_F(Animating, CallsByUnknownNamesLogOneLineOnce) {
    GameObject& go = engine.createObject("DamageIcon");
    Animator& a = animate(go, kSlide);
    GameObject& bare = engine.createObject("Bare");
    // Has no controller, so even a plausible trigger name gets a message of its own.
    Animator& none = bare.addComponent<Animator>();
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[&] { a.setBool("db", true); }, "Animator on 'DamageIcon': setBool: no parameter named 'db'"},
        {[&] { a.setBool("go", true); }, "Animator on 'DamageIcon': setBool: 'go' is a trigger"},
        {[&] { a.setTrigger("hot"); }, "Animator on 'DamageIcon': setTrigger: 'hot' is a boolean"},
        {[&] { a.getBool("up"); }, "Animator on 'DamageIcon': getBool: no parameter named 'up'"},
        {[&] { none.setTrigger("down"); }, "Animator on 'Bare': setTrigger 'down': no controller"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case; the call is made twice and the line must still appear
        // once.
        LogCapture log;
        c.call();
        c.call();
        EXPECT_EQ(log.count(c.line), 1) << c.line;
    }
    // The setTrigger call with a boolean's name must not have set it.
    EXPECT_FALSE(a.getBool("hot"));
}

TEST_F(Animating, AClipMovesOverItsLengthThenHoldsOrWraps) {
    struct Case {
        bool loop;
        int frames;
        float x;
    };
    // The state is sampled at its time 0 in the first frame, then a quarter second a frame.
    const Case cases[] = {{false, 1, 0.0f},  {false, 2, 2.5f}, {false, 5, 10.0f},
                          {false, 8, 10.0f}, {true, 5, 0.0f},  {true, 7, 5.0f}};
    for (const Case& c : cases) {
        std::string json = R"({"states": [{"name": "s", "clip": {"length": 1, "loop": )" +
                           std::string(c.loop ? "true" : "false") +
                           R"(, "tracks": [{"property": "localPosition",
            "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [10, 0, 0]}]}]}}]})";
        GameObject& go = engine.createObject("Mover");
        animate(go, json.c_str());
        frames(c.frames);
        EXPECT_FLOAT_EQ(x(go), c.x) << "loop " << c.loop << ", frames " << c.frames;
        // Removed at once, so the animators of earlier cases do not run on into the next.
        engine.destroyImmediate(go);
    }
}

TEST_F(Animating, PlayEntersAStateFromItsBeginning) {
    GameObject& go = engine.createObject("Ship");
    Animator& a = animate(go, kSlide);
    a.play("slide");
    // The state is entered at 0 in the first of these frames, so the third samples 0.5 s, halfway
    // to 10.
    frames(3);
    EXPECT_FLOAT_EQ(x(go), 5.0f);
    // Playing the state that is already running starts it again instead of being ignored.
    a.play("slide");
    frames(1);
    EXPECT_FLOAT_EQ(x(go), 0.0f);

    LogCapture log;
    a.play("sideways");
    a.play("sideways");
    // An unknown name leaves the current state as it was.
    EXPECT_EQ(a.stateName(), "slide");
    EXPECT_EQ(log.count("Animator on 'Ship': play: no state named 'sideways'"), 1);
}

TEST_F(Animating, TracksDriveTheActiveFlagOfAChildAndAnImageColour) {
    GameObject& go = engine.createObject("FuelIcon");
    GameObject& glow = engine.createObject("Glow", &go.transform());
    auto& r = glow.addComponent<Receiver>();
    animate(go, R"({"states": [{"name": "s", "clip": {"tracks": [
        {"path": "Glow", "property": "active", "keys": [{"t": 0, "value": false}, {"t": 0.5, "value": true}]},
        {"path": "Glow", "property": "color", "keys": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": "#ff000000"}]}
    ]}}]})");
    // The first key switches Glow off. Its animator sits on the parent, so it goes on driving the
    // inactive child.
    frames(1);
    EXPECT_FALSE(glow.activeSelf());
    frames(1);
    EXPECT_FALSE(glow.activeSelf()); // held until the next key
    // A quarter of the way from white to transparent red: red stays at 1, while green, blue and
    // alpha have each fallen to 0.75. The hex colour thus carries its alpha in the last two
    // digits.
    EXPECT_EQ(r.color, Color(1.0f, 0.75f, 0.75f, 0.75f));
    // This frame lands on 0.5 s, the key that switches Glow on; a flag changes at its key and is
    // not blended.
    frames(1);
    EXPECT_TRUE(glow.activeSelf());
}

TEST_F(Animating, AnInactiveObjectHoldsAndComesBackInItsDefaultState) {
    GameObject& go = engine.createObject("Panel");
    Animator& a = animate(go, kSlide);
    a.setTrigger("go");
    // The trigger is taken in the first frame, so slide stands at 0.5 s after the third.
    frames(3);
    ASSERT_EQ(a.stateName(), "slide");
    ASSERT_FLOAT_EQ(x(go), 5.0f);

    go.setActive(false);
    // The animator stops running as soon as its object goes inactive, without waiting for a frame.
    EXPECT_EQ(animators.running(), 0u);
    frames(4);
    // Deactivation leaves the pose where it was and does not put the object back at its start.
    EXPECT_FLOAT_EQ(x(go), 5.0f);

    a.setBool("hot", true); // forgotten: parameters start over too
    go.setActive(true);
    frames(1);
    EXPECT_EQ(a.stateName(), "idle");
    EXPECT_FALSE(a.getBool("hot"));

    // Disabling and enabling the component alone starts it over the same way.
    a.play("slide");
    frames(2);
    a.setEnabled(false);
    frames(2);
    // Two frames of slide reached 0.25 s, and the disabled animator holds that pose.
    EXPECT_FLOAT_EQ(x(go), 2.5f);
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(a.stateName(), "idle");
}

TEST_F(Animating, TimeScaleZeroFreezesAnimatorsUnlessTheyRunInRealTime) {
    GameObject& scaled = engine.createObject("Scaled");
    GameObject& real = engine.createObject("Real");
    animate(scaled, kSlide).play("slide");
    Animator& r = animate(real, kSlide);
    // Set before the first frame, so this animator runs on real time from the beginning.
    r.unscaledTime = true;
    r.play("slide");
    frames(2);
    engine.time().timeScale = 0.0f;
    frames(2);
    // Both stood at 0.25 s when time stopped. Only the real-time animator went on through the two
    // further frames, to 0.75 s.
    EXPECT_FLOAT_EQ(x(scaled), 2.5f);
    EXPECT_FLOAT_EQ(x(real), 7.5f);
}

TEST_F(Animating, EventsCallAMethodByNameAtTheirTime) {
    GameObject& go = engine.createObject("Popup");
    auto& r = go.addComponent<Receiver>();
    // The events are listed out of order, yet they must be called in the order of their times.
    animate(go, R"({"states": [{"name": "s", "clip": {"length": 1, "loop": true, "events": [
        {"t": 0.5, "method": "mark", "arg": "half"}, {"t": 0, "method": "mark", "arg": "start"}]}}]})");
    // These frames stand at 0 and 0.25 s, so only the event at 0 is due.
    frames(2);
    EXPECT_THAT(r.calls, ElementsAre("start"));
    frames(1);
    EXPECT_THAT(r.calls, ElementsAre("start", "half"));
    // The frames stand at 0.75, 1.0, 1.25 and 1.5 s. The one at 1.0 wraps and calls "start" again,
    // and the last calls "half".
    frames(4); // wraps at 1 s: the start of the next pass, then its half
    EXPECT_THAT(r.calls, ElementsAre("start", "half", "start", "half"));

    LogCapture log;
    GameObject& other = engine.createObject("Other");
    animate(other, R"({"states": [{"name": "s", "clip": {"events": [{"t": 0.25, "method": "nothing"}]}}]})");
    frames(3);
    // A method that no component has is reported and the animation carries on.
    EXPECT_EQ(log.count("'Other': no component has a method named 'nothing'"), 1);
}

TEST_F(Animating, SteadyFramesAllocateNothing) {
    GameObject& go = engine.createObject("Popup");
    // No "active" track: activation itself allocates in the runtime, whoever toggles it.
    engine.createObject("Glow", &go.transform()).addComponent<Receiver>();
    auto& r = go.addComponent<Receiver>();
    // Room reserved up front, so the recorder's own list does not grow while allocations are being
    // counted.
    r.calls.reserve(64);
    Animator& a = animate(go, R"({"parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "a", "clip": {"length": 0.5, "loop": true, "events": [{"t": 0.25, "method": "ping"}],
                   "tracks": [{"path": "Glow", "property": "color", "keys": [{"t": 0, "value": [1, 1, 1]}, {"t": 0.5, "value": [0, 0, 0]}]},
                              {"property": "localScale", "keys": [{"t": 0, "value": [1, 1, 1]}, {"t": 0.5, "value": [2, 2, 2]}]}]}},
                 {"name": "b"}],
      "transitions": [{"from": "a", "to": "b", "conditions": [{"param": "go"}]},
                      {"from": "b", "to": "a", "conditions": [{"param": "go"}]}]})");
    // A warm-up, so that whatever is set up on first use falls before the count is taken.
    frames(4);
    const std::size_t before = test::allocationCount();
    for (int i = 0; i < 20; ++i) {
        // At 0, 5, 10 and 15 the trigger changes state, so the measured frames include transitions
        // both ways besides plain playback.
        if (i % 5 == 0) a.setTrigger("go");
        frames(1);
    }
    EXPECT_EQ(test::allocationCount(), before);
    // Guards against a run in which no event was ever called.
    EXPECT_FALSE(r.calls.empty());
}

TEST_F(Animating, ScenesNameControllerFilesOrHoldThemInline) {
    // The scenes name the Animator type, so it must be registered before one is loaded.
    registerAnimClasses();
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    ASSERT_TRUE(loader.loadScene("SpeechPanel"));
    GameObject* speech = engine.find("HUD/Speech");
    Animator* a = speech->getComponent<Animator>();
    a->setTrigger("down");
    frames(1);
    EXPECT_EQ(a->stateName(), "down");
    frames(2);
    EXPECT_FLOAT_EQ(engine.find("HUD/Speech/Panel")->transform().localPosition().y, 0.0f);

    // Disabled in the scene: it starts when enabled, and its loop runs on.
    Animator* blink = engine.find("HUD/Blink")->getComponent<Animator>();
    // Only the speech panel is counted; Blink is disabled and does not run yet.
    EXPECT_EQ(animators.running(), 1u);
    blink->setEnabled(true);
    // The first frame enters the state at 0 and the second samples it at 0.25 s.
    frames(2);
    EXPECT_FLOAT_EQ(blink->transform().localScale().x, 1.5f);

    struct Case {
        const char* scene;
        std::vector<std::string> errors;
    };
    // A broken controller file gives two messages, its own fault and then the component that asked
    // for it. An inline controller gives one, already prefixed with the scene and component.
    const Case cases[] = {
        {"BadFile",
         {"animators/Broken.json: s: clip.tracks[0].property: expected one of localPosition, localScale, "
          "localEulerAngles, color, active",
          "scenes/BadFile.json: A: components[0].Animator.controller: controller 'Broken' cannot be used"}},
        {"BadInline",
         {"scenes/BadInline.json: A: components[0].Animator.controller: (file): default: no state named "
          "'t'"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(loader.loadScene(c.scene));
        EXPECT_EQ(loader.lastErrors(), c.errors) << c.scene;
        // A scene that fails to load leaves none of its objects behind, even though A itself was
        // named in it.
        EXPECT_EQ(engine.find("A"), nullptr);
    }
}

} // namespace
} // namespace hp
