// Malformed controllers are rejected with one line per problem, naming file, place and field.
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Animators.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hp {
namespace {

using ::testing::ElementsAre;

// Each row holds one fault in an otherwise complete controller, because ElementsAre with a single
// argument fails on a second error line as well as on none. A new row therefore needs a states
// array with a named state, unless the lack of it is the fault under test.
TEST(ControllerErrors, EachProblemIsOneLine) {
    struct Case {
        // Must be well-formed JSON: the text goes through nlohmann's parse first, which throws on
        // a syntax error, so such a row would never reach the controller's own checks.
        const char* json;
        const char* error;
    };
    // A line reads file, place, field, message. The place is (file) for a top-level key, an index
    // counted from 0 such as transitions[0] for a list entry, or the state's name for a fault
    // inside its clip; the field is - when no single key is to blame. The repeated name is
    // reported at states[1], the second use, by index because the name would fit both states. In
    // the length row the clip ends at 0.5 but its event lies at 1, and the message gives that
    // later time, 1.000000 s.
    const Case cases[] = {
        {R"([])", "a.json: (file): -: expected a controller object"},
        {R"({})", "a.json: (file): states: missing"},
        {R"({"states": [{"name": "s"}], "speed": 2})", "a.json: (file): speed: unknown key"},
        {R"({"states": [{"name": "s"}, {"name": "s"}]})",
         "a.json: states[1]: name: the name 's' is used twice"},
        {R"({"parameters": [{"name": "a", "type": "int"}], "states": [{"name": "s"}]})",
         R"(a.json: parameters[0]: type: expected "bool" or "trigger")"},
        {R"({"parameters": [{"name": "a", "type": "trigger", "default": true}], "states": [{"name": "s"}]})",
         "a.json: parameters[0]: default: a trigger starts unset; it takes no default"},
        {R"({"states": [{"name": "s", "clip": {"tracks": [{"property": "rotation", "keys": [{"t": 0, "value": 1}]}]}}]})",
         "a.json: s: clip.tracks[0].property: expected one of localPosition, localScale, localEulerAngles, "
         "color, active"},
        {R"({"states": [{"name": "s", "clip": {"tracks": [{"property": "localScale", "keys": [
            {"t": 1, "value": [1, 1, 1]}, {"t": 0.5, "value": [0, 0, 0]}]}]}}]})",
         "a.json: s: clip.tracks[0].keys[1].t: keys must be in time order"},
        {R"({"states": [{"name": "s", "clip": {"tracks": [{"property": "localScale", "keys": [{"t": 0, "value": "big"}]}]}}]})",
         "a.json: s: clip.tracks[0].keys[0].value: expected [x, y, z], got a string"},
        {R"({"states": [{"name": "s", "clip": {"tracks": [{"property": "active", "keys": [{"t": -1, "value": true}]}]}}]})",
         "a.json: s: clip.tracks[0].keys[0].t: expected a time in seconds, 0 or more"},
        {R"({"states": [{"name": "s", "clip": {"tracks": [{"property": "active", "keys": []}]}}]})",
         R"(a.json: s: clip.tracks[0].keys: expected a non-empty array of {"t", "value"})"},
        {R"({"states": [{"name": "s", "clip": {"length": 0.5, "events": [{"t": 1, "method": "ping"}]}}]})",
         "a.json: s: clip.length: a key or event lies after the clip's end (1.000000 s)"},
        {R"({"states": [{"name": "s", "clip": {"loop": true}}]})",
         "a.json: s: clip.length: a looping clip needs a length above 0"},
        {R"({"states": [{"name": "s", "clip": {"events": [{"t": 0, "method": ""}]}}]})",
         "a.json: s: clip.events[0].method: expected a method name"},
        {R"({"states": [{"name": "s"}], "default": "t"})", "a.json: (file): default: no state named 't'"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "nope", "exitTime": 1}]})",
         "a.json: transitions[0]: to: no state named 'nope'"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "any", "to": "s"}]})",
         "a.json: transitions[0]: -: needs conditions, an exitTime or both"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s", "exitTime": 1, "duration": 0.25}]})",
         "a.json: transitions[0]: duration: only 0 is supported: transitions snap"},
        {R"({"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s", "conditions": [{"param": "db"}]}]})",
         "a.json: transitions[0]: conditions[0].param: no parameter named 'db'"},
        {R"({"parameters": [{"name": "db", "type": "bool"}], "states": [{"name": "s"}],
            "transitions": [{"from": "s", "to": "s", "conditions": [{"param": "db"}]}]})",
         R"(a.json: transitions[0]: conditions[0].param: a boolean condition needs "value": true or false)"},
        {R"({"parameters": [{"name": "up", "type": "trigger"}], "states": [{"name": "s"}],
            "transitions": [{"from": "s", "to": "s", "conditions": [{"param": "up", "value": true}]}]})",
         "a.json: transitions[0]: conditions[0].param: a trigger condition takes no value"},
    };
    for (const Case& c : cases) {
        // A context gathers the errors reported to it, so each row gets a new one; a shared one
        // would still hold the lines of the rows before. Its label is what the expected lines
        // start with.
        LoadContext ctx("a.json");
        EXPECT_EQ(AnimatorController::parse(nlohmann::json::parse(c.json), ctx), nullptr) << c.json;
        EXPECT_THAT(ctx.errors(), ElementsAre(c.error)) << c.json;
    }
}

// Goes through Animators, which finds the controller by name under the fixture folder, so reading
// the file and checking it are tested together.
TEST(ControllerErrors, AFileWithSeveralFaultsReportsEveryOneInOrder) {
    Engine engine;
    Animators animators(engine, HARBOR_FIXTURE_DIR);
    // The label names the scene that asks for the controller, yet the expected lines start with
    // the controller's own file, so loading must switch the name that errors are reported under.
    LoadContext ctx("scene.json");
    EXPECT_EQ(animators.controller("SeveralFaults", ctx), nullptr);
    const std::string file = "animators/SeveralFaults.json: ";
    // ElementsAre fixes both the order and the count: unknown keys, parameters, states, the
    // default, then transitions. One fault must not hide the next: keys[1] of the slide state is
    // wrong in its time and in its value and gives two lines, and the bad default does not stop
    // the transitions from being checked.
    EXPECT_THAT(ctx.errors(),
                ElementsAre(file + "(file): speed: unknown key",
                            file + R"(parameters[1]: type: expected "bool" or "trigger")",
                            file + "states[1]: name: the name 'idle' is used twice",
                            file + "slide: clip.tracks[0].keys[1].t: keys must be in time order",
                            file + "slide: clip.tracks[0].keys[1].value: expected [x, y, z], got a string",
                            file + "(file): default: no state named 'nowhere'",
                            file + "transitions[0]: to: no state named 'gone'",
                            file + "transitions[1]: conditions[0].param: a trigger condition takes no value"));
}

// One Animators serves all the requests, so the three failing names also show that a failed load
// does not spoil a later good one.
TEST(ControllerErrors, FilesThatCannotBeReadAndOneReadOnce) {
    Engine engine;
    Animators animators(engine, HARBOR_FIXTURE_DIR);
    struct Case {
        const char* name;
        const char* error;
    };
    // Overflowing is a case of its own because 1e400 is correct JSON syntax but exceeds the
    // largest double, about 1.8e308, so the parser fails on the number and not on the grammar.
    const Case cases[] = {
        {"Nope", "animators/Nope.json: (file): -: cannot open the file"},
        {"Truncated",
         "animators/Truncated.json: (file): -: not valid JSON: parse error at line 1, column 15"},
        {"Overflowing", "animators/Overflowing.json: (file): -: not valid JSON: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        LoadContext ctx("scene.json");
        EXPECT_EQ(animators.controller(c.name, ctx), nullptr);
        // An ASSERT, since the next line indexes the first error and reading element 0 of an empty
        // vector is undefined. It ends the whole test, so the names after a failing one are not
        // tried.
        ASSERT_EQ(ctx.errors().size(), 1u) << c.name;
        // Only the start is compared, which leaves the rest of the parser's wording free to
        // differ.
        EXPECT_THAT(ctx.errors()[0], ::testing::StartsWith(c.error));
    }
    LoadContext ctx("scene.json");
    auto first = animators.controller("PopUp", ctx);
    // The label is read through this pointer below, so a null has to end the test here.
    ASSERT_NE(first, nullptr);
    // Compares the pointers and not the contents: the second request has to return the same
    // object, and a freshly parsed equal controller would fail.
    EXPECT_EQ(animators.controller("PopUp", ctx), first);
    EXPECT_EQ(first->label(), "animators/PopUp.json");
    EXPECT_THAT(ctx.errors(), ElementsAre());
}

} // namespace
} // namespace hp
