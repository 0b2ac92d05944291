#include "audio/AudioClip.h"

#include <sndfile.h>

namespace hp {

std::optional<AudioClip> AudioClip::decode(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = path + ": cannot decode audio: " + sf_strerror(nullptr);
        return std::nullopt;
    }
    auto fail = [&](const std::string& why) {
        sf_close(file);
        error = path + ": cannot decode audio: " + why;
        return std::nullopt;
    };
    if (info.channels < 1 || info.channels > 2)
        return fail(std::to_string(info.channels) + " channels, only mono and stereo play");
    if (info.samplerate <= 0) return fail("no sample rate");

    AudioClip clip;
    clip.path_ = path;
    clip.channels_ = info.channels;
    clip.sampleRate_ = info.samplerate;
    // The header's frame count is a hint for compressed files: read until the decoder says
    // it is done. Float, because reading shorts from a float WAV gives silence.
    clip.samples_.reserve(std::size_t(info.frames > 0 ? info.frames : 0) * std::size_t(info.channels));
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(std::size_t(kChunk * info.channels));
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), kChunk);
        if (got <= 0) break;
        clip.samples_.insert(clip.samples_.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) return fail(sf_strerror(file));
    sf_close(file);
    clip.frames_ = std::int64_t(clip.samples_.size() / std::size_t(info.channels));
    if (clip.frames_ == 0) {
        error = path + ": cannot decode audio: no samples";
        return std::nullopt;
    }
    return clip;
}

void AudioClip::dropSamples() {
    samples_.clear();
    samples_.shrink_to_fit();
}

} // namespace hp
