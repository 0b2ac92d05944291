/*
 * Writes sine tones to WAV files through libsndfile and mixes a device into throwaway stereo
 * buffers, so that tests can measure how loud a source is and how long it lasts. The two probes
 * leave the device further along by the frames they mix, so one call carries on where the last one
 * ended.
 */
#include "AudioTestKit.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>
#include <stdexcept>
#include <vector>

namespace hp::test {

void writeTone(const std::filesystem::path& file, int frames, int rate, int channels, float amplitude,
               WavKind kind) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (kind == WavKind::Float ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error(file.string() + ": cannot write");
    std::vector<float> s(std::size_t(frames) * std::size_t(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[std::size_t(i * channels + c)] = amplitude * float(std::sin(2.0 * M_PI * 440.0 * i / rate));
    sf_writef_float(f, s.data(), frames);
    sf_close(f);
}

float renderPeak(AudioDevice& device, int frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    device.render(out);
    float p = 0.0f;
    for (float x : out)
        p = std::max(p, std::abs(x));
    return p;
}

int framesUntilStopped(AudioDevice& device, const SoundSource& source, int block, int limit) {
    std::vector<float> out(std::size_t(block) * 2);
    int done = 0;
    // The source is checked before each block, so the result is a multiple of block and may pass
    // limit: block 1024 with limit 1500 gives 2048.
    while (source.isPlaying() && done < limit) {
        device.render(out);
        done += block;
    }
    return done;
}

} // namespace hp::test
