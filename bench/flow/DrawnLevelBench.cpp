// Level 2 as shipped, sailed by the autopilot and drawn at 1280x720 on the offscreen context, at
// each graphics quality of the settings (0 low, 1 medium, 2 high): the whole frame's time, GPU
// work included (glFinish each frame).
//   LP_NUM_THREADS=2 ./build/bench/flow/hp_flow_bench --benchmark_filter=Drawn
#include "game/GameClasses.h"
#include "platform/app/Autopilot.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/store/GameStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace hp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_Level2Drawn(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    std::string why;
    auto context = OffscreenContext::create(1280, 720, &why);
    auto renderer = context ? GlRenderer::create(*context, &why) : nullptr;
    if (!renderer) {
        state.SkipWithError(("no GL: " + why).c_str());
        return;
    }
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    registerGameClasses();
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
        host.render().setQuality(static_cast<int>(state.range(0)));
        host.installScenes();
        host.engine().scenes().load("Splash");
        host.engine().frame(kFrame);
        prepareDirectScene("Level2");
        host.engine().scenes().load("Level2");
        InputScriptPlayer hands(host.engine(), host.script(), host.ui(), {});
        Autopilot pilot(host.engine(), hands);
        for (int i = 0; i < 240; ++i)
            host.engine().frame(kFrame); // under way, the HUD up
        for (auto _ : state) {
            host.engine().frame(kFrame);
            renderer->finish();
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    GameStore::install(nullptr);
}
BENCHMARK(BM_Level2Drawn)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace hp
