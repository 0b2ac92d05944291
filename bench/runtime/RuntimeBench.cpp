// Cost of the frame loop and of scene loading at the size of a busy level.
//   ./build/bench/runtime/hp_runtime_bench
#include "AllocationCounter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace hp {
namespace {

// Measures one engine frame over 1000 scripted objects, then the loading of a JSON scene with the
// same number of objects. Both runs use Drifter, whose class info lets its fields be set and its
// methods be started by name, from code or from scene data. Building the world and writing the
// scene file happen before the timed loops.
constexpr int kObjects = 1000;

// Roughly what a level's behaviours do each frame: move, look something up by name, read time.
class Drifter : public Behaviour {
    HP_CLASS(Drifter)
  public:
    float speed = 1.0f;
    // The default matches the object BM_Frame creates first; the scene in BM_SceneLoad names
    // Group0 instead.
    std::string lookFor = "Player";
    void update() override {
        transform().translate({0.0f, 0.0f, speed * Time::deltaTime()});
        if (GameObject* p = engine().find(lookFor)) seen += p->activeInHierarchy();
    }
    void fixedUpdate() override { transform().rotate({0.0f, speed * 0.1f, 0.0f}); }
    void blink() { transform().setLocalScale(transform().localScale() * 1.0f); }
    Sequence pulse() {
        for (;;) {
            co_await waitSeconds(0.1f);
            speed = -speed;
        }
    }
    int seen = 0;
};

const ClassInfo& Drifter::staticClass() {
    static const ClassInfo info = ClassBuilder<Drifter>("Drifter")
                                      .field("speed", &Drifter::speed)
                                      .field("lookFor", &Drifter::lookFor)
                                      .method("blink", &Drifter::blink)
                                      .method("pulse", &Drifter::pulse);
    return info;
}

void BM_Frame(benchmark::State& state) {
    Engine engine;
    engine.createObject("Player");
    for (int i = 0; i < kObjects; ++i) {
        GameObject& go = engine.createObject("Object" + std::to_string(i));
        auto& d = go.addComponent<Drifter>();
        // Objects 0, 10, 20 and so on repeat blink, while 5, 15, 25 and so on start pulse: 100 of
        // each, and no object gets both. The strings must match the names registered in
        // staticClass.
        if (i % 10 == 0) d.invokeRepeating("blink", 0.0f, 0.05f);
        if (i % 10 == 5) d.startSequence("pulse");
    }
    for (int i = 0; i < 120; ++i)
        engine.frame(1.0f / 60.0f); // reach the steady state

    // Read after the warm-up, so allocations made while building the world don't count towards the
    // frames.
    const std::size_t before = test::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(test::allocationCount() - before) /
                                     static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    ClassRegistry::add(Drifter::staticClass());
    nlohmann::json objects = nlohmann::json::array();
    // 250 groups of 3 children make up the 1000 objects; only the 750 children carry a Drifter.
    for (int i = 0; i < kObjects / 4; ++i) {
        nlohmann::json group = {{"name", "Group" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"children", nlohmann::json::array()}};
        for (int k = 0; k < 3; ++k)
            group["children"].push_back(
                {{"name", "Item" + std::to_string(k)},
                 {"tag", "Bouy"},
                 {"rotation", {0, 45 * k, 0}},
                 {"components", {{{"type", "Drifter"}, {"speed", 2.5}, {"lookFor", "Group0"}}}}});
        objects.push_back(group);
    }
    const auto file = std::filesystem::temp_directory_path() / "hp-bench-scene.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << nlohmann::json{{"objects", objects}}.dump();

    Engine engine;
    SceneLoader loader(engine, std::filesystem::temp_directory_path());
    for (auto _ : state) {
        if (!loader.loadSceneFile(file)) state.SkipWithError("scene rejected");
        // Teardown is left out of the timing, and clearing the roots keeps one load's objects from
        // piling up under the next.
        state.PauseTiming();
        for (GameObject* root : engine.roots())
            engine.destroyImmediate(*root);
        engine.frame(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    std::filesystem::remove(file);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
