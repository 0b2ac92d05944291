// Cost of one tween step slot with many running tweens: value tweens calling a method by name
// and move tweens writing a transform, the two kinds the game starts most.
#include "platform/runtime/Engine.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <string>

namespace hp {
namespace {

class Sink : public Behaviour {
    HP_CLASS(Sink)
  public:
    float last = 0.0f;
    void level(float v) { last = v; }
};

const ClassInfo& Sink::staticClass() {
    static const ClassInfo info = ClassBuilder<Sink>("Sink").method("level", &Sink::level);
    return info;
}

void stepSlot(benchmark::State& state, bool moves) {
    Engine engine;
    Tweens tweens(engine);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& go = engine.createObject("o" + std::to_string(i));
        go.addComponent<Sink>();
        if (moves)
            Tweens::moveTo(
                go,
                {{"position", glm::vec3(5.0f, 1.0f, 2.0f)}, {"time", 1e6f}, {"easetype", "easeInOutQuad"}});
        else
            Tweens::valueTo(go, {{"from", 0.0f}, {"to", 1.0f}, {"time", 1e6f}, {"onupdate", "level"}});
    }
    engine.frame(0.02f); // the tweens start
    for (auto _ : state)
        tweens.afterUpdate(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ValueTweenStep(benchmark::State& state) {
    stepSlot(state, false);
}
void BM_MoveTweenStep(benchmark::State& state) {
    stepSlot(state, true);
}
BENCHMARK(BM_ValueTweenStep)->Arg(100)->Arg(1000);
BENCHMARK(BM_MoveTweenStep)->Arg(100)->Arg(1000);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
