// Cost of the store's calls. A set is durable when it returns (WAL, synchronous=FULL), so its
// latency is mostly the disk's flush: run on the disk the game will use. The store goes in a
// fresh folder under $TMPDIR (or /tmp); set TMPDIR to measure another disk.
#include "platform/store/Prefs.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "hp-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a scratch directory");
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Median and tail matter more than the mean here: an automatic checkpoint now and then is
// what a player would feel as a hitch.
void reportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * double(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// Each call times its own sets; `keyFor` picks the key of the n-th set.
template <typename KeyFor> void timeSets(benchmark::State& state, KeyFor keyFor) {
    ScratchDir dir;
    hp::Prefs prefs = hp::Prefs::open(dir.path());
    if (!prefs.isPersistent()) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t n = 0;
    for (auto _ : state) {
        const std::string& key = keyFor(n);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = prefs.setInt(key, n);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("a set failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++n;
    }
    reportLatencies(state, micros);
}

// The usual case: the same few keys (coins, unlocked level) written again.
void DurableSetSameKey(benchmark::State& state) {
    const std::string key = "coins";
    timeSets(state, [&](std::int32_t) -> const std::string& { return key; });
}
BENCHMARK(DurableSetSameKey)->Iterations(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// First completion of each level adds a new key.
void DurableSetNewKey(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i) {
        keys.push_back("level-" + std::to_string(i) + "-best");
    }
    timeSets(state, [&](std::int32_t n) -> const std::string& { return keys[static_cast<std::size_t>(n)]; });
}
BENCHMARK(DurableSetNewKey)->Iterations(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reads are served from memory; the game may read every frame.
void GetInt(benchmark::State& state) {
    ScratchDir dir;
    hp::Prefs prefs = hp::Prefs::open(dir.path());
    prefs.setInt("coins", 12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.getInt("coins"));
    }
}
BENCHMARK(GetInt);

} // namespace

BENCHMARK_MAIN();
