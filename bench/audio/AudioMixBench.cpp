// Loopback mixing cost with the sources a level keeps busy, clip decoding and loading the music.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

hp::AudioDeviceSettings shipped() {
    hp::AudioDeviceSettings s;
    s.audioDir = HARBOR_ASSET_DIR "/audio";
    return s;
}

// One 60 fps frame of output (735 frames at 44.1 kHz) with N looping sources playing.
void mixFrame(benchmark::State& state) {
    hp::AudioDevice device(hp::AudioBackend::Loopback, shipped());
    std::vector<std::unique_ptr<hp::SoundSource>> sources;
    const char* names[] = {"sea", "motor", "menu_music", "plane_engine"};
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = sources.emplace_back(std::make_unique<hp::SoundSource>(device));
        s->setClip(device.clip(names[i % 4]));
        s->setLoop(true);
        s->play();
    }
    std::vector<float> out(735 * 2);
    for (auto _ : state) {
        device.render(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(mixFrame)->ArgName("sources")->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

void decodeClip(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto clip = hp::AudioClip::decode(HARBOR_ASSET_DIR "/audio/menu_music.ogg", error);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(decodeClip)->Unit(benchmark::kMillisecond);

// Loading the level music into a fresh OpenAL device: streamed (arg 1, the default) it costs a
// header read; buffered (arg 0) the whole track is decoded and uploaded.
void loadMusic(benchmark::State& state) {
    hp::AudioDeviceSettings settings = shipped();
    if (state.range(0) == 0) settings.streamLongerThan = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<hp::AudioDevice>(hp::AudioBackend::Loopback, settings);
        state.ResumeTiming();
        benchmark::DoNotOptimize(device->clip("ingame_music"));
        state.PauseTiming();
        device.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(loadMusic)->ArgName("streamed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
