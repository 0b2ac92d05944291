// Whole-intro decode cost, with and without the RGBA conversion a window needs.
#include "platform/video/VideoDecoder.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration opens the title video afresh and advances it in steps of 1/30 s until it ends, so
// opening is timed along with decoding. Decoded frames are summed over the iterations and reported
// as a rate per second.
void decodeTitle(benchmark::State& state) {
    const bool present = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        std::string error;
        auto video = hp::VideoDecoder::open(HARBOR_ASSET_DIR "/video/Title.mp4", error, {.present = present});
        if (!video) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (!video->ended())
            video->advance(1.0 / 30);
        frames += video->framesDecoded();
    }
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(decodeTitle)->ArgName("present")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
