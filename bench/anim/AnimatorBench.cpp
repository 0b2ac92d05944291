// Cost of stepping many animators: each plays a looping clip with a position, a scale and a
// colour track on a child, and flips between two states on a trigger now and then.
//   ./build/bench/anim/hp_anim_bench
#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Animators.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace hp {
namespace {

// Times whole engine frames and counts the heap allocations made in them. The controller is parsed
// once from the JSON text and handed to each animator, so parsing stays outside the timed loop. A
// warm-up runs first, then each timed iteration sets one trigger and steps the engine by a
// sixtieth of a second. The benchmark argument sets the number of objects.
constexpr const char* kController = R"({
  "parameters": [ { "name": "flip", "type": "trigger" } ],
  "states": [
    { "name": "a", "clip": { "length": 1, "loop": true, "tracks": [
        { "property": "localPosition", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.5, "value": [0, 5, 0] },
                                                 { "t": 1, "value": [0, 0, 0] } ] },
        { "property": "localScale", "keys": [ { "t": 0, "value": [1, 1, 1] }, { "t": 1, "value": [2, 2, 2] } ] },
        { "path": "Child", "property": "localEulerAngles", "keys": [ { "t": 0, "value": [0, 0, 0] },
                                                                   { "t": 1, "value": [0, 360, 0] } ] } ] } },
    { "name": "b", "clip": { "length": 0.5, "tracks": [
        { "property": "localPosition", "keys": [ { "t": 0, "value": [0, 5, 0] }, { "t": 0.5, "value": [0, 0, 0] } ] } ] } }
  ],
  "transitions": [ { "from": "a", "to": "b", "conditions": [ { "param": "flip" } ] },
                   { "from": "b", "to": "a", "conditions": [ { "param": "flip" } ] } ]
})";

void BM_AnimatorFrame(benchmark::State& state) {
    Engine engine;
    Animators animators(engine, ".");
    LoadContext ctx("bench");
    const auto controller = AnimatorController::parse(nlohmann::json::parse(kController), ctx);
    std::vector<Animator*> all;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& go = engine.createObject("Animated" + std::to_string(i));
        // The name has to match the "path" of the rotation track in state a, which is how that
        // track names its target.
        engine.createObject("Child", &go.transform());
        auto& a = go.addComponent<Animator>();
        a.setController(controller);
        all.push_back(&a);
    }
    // 60 steps of 1/60 s make one second, a full pass of clip a. No trigger is set here, so the
    // first flips fall inside the measurement.
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60.0f);

    const std::size_t before = test::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Takes the animators in turn, one per frame: with 10 of them each is triggered every 10
        // frames, with 200 every 200. The argument must be at least 1, since the remainder divides
        // by the size.
        all[frames % all.size()]->setTrigger("flip");
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - before) /
                                     static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["animators"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
