// The first level of a process, headless: from the load request to the end of its first frame,
// with the clip cache as cold as a player's (a fresh host each time, the first scene already run).
//   ./build/bench/audio/hp_first_level_load_bench
#include <benchmark/benchmark.h>

#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "game/frontend/LevelSelectionScript.h"
#include "platform/store/GameStore.h"

#include <chrono>
#include <string>

namespace hp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_FirstLevelLoad(benchmark::State& state) {
    const std::string level = "Level" + std::to_string(state.range(0));
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    registerGameClasses();
    for (auto _ : state) {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true});
        host.installScenes();
        host.engine().scenes().load("Splash");
        host.engine().frame(kFrame);
        prepareDirectScene(level);
        const auto start = std::chrono::steady_clock::now();
        host.engine().scenes().load(level);
        host.engine().frame(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    GameStore::install(nullptr);
}
BENCHMARK(BM_FirstLevelLoad)->ArgName("level")->DenseRange(1, 10)->Iterations(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
