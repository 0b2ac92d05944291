// Whole frames of Level 2 as shipped, sailed by the autopilot, headless at a fixed frame time:
// the cost of a frame of play and the heap allocations of the steady frames.
//   ./build/bench/flow/hp_flow_bench
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/GameClasses.h"
#include "platform/app/Autopilot.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "game/frontend/LevelSelectionScript.h"
#include "platform/store/GameStore.h"

namespace hp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_Level2Frame(benchmark::State& state) {
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    registerGameClasses();
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true});
        host.installScenes();
        host.engine().scenes().load("Splash");
        host.engine().frame(kFrame);
        prepareDirectScene("Level2");
        host.engine().scenes().load("Level2");
        InputScriptPlayer hands(host.engine(), host.script(), host.ui(), {});
        Autopilot pilot(host.engine(), hands);
        for (int i = 0; i < 600; ++i) host.engine().frame(kFrame); // under way, past the first start-ups
        std::size_t frames = 0, framesAllocating = 0;
        const std::size_t before = test::allocationCount();
        for (auto _ : state) {
            const std::size_t at = test::allocationCount();
            host.engine().frame(kFrame);
            framesAllocating += test::allocationCount() != at;
            ++frames;
            if (pilot.arrived()) state.SkipWithError("parked before the measurement ended; use fewer iterations");
        }
        state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
        state.counters["allocs/frame"] =
            static_cast<double>(test::allocationCount() - before) / static_cast<double>(frames);
    }
    GameStore::install(nullptr);
}
// About 70 s of sailing: the channel, the medals and the harbour mouth, before the berth.
BENCHMARK(BM_Level2Frame)->Iterations(4200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
