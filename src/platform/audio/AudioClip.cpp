#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisLength.h"

#include <sndfile.h>

namespace hp {

namespace {

struct Opened {
    SNDFILE* file = nullptr;
    SF_INFO info{};
};

// Opens `path` and checks what the device can play; the file stays open on success.
std::optional<Opened> openChecked(const std::string& path, std::string& error) {
    Opened o;
    o.file = sf_open(path.c_str(), SFM_READ, &o.info);
    if (!o.file) {
        error = path + ": cannot decode audio: " + sf_strerror(nullptr);
        return std::nullopt;
    }
    std::string why;
    if (o.info.channels < 1 || o.info.channels > 2)
        why = std::to_string(o.info.channels) + " channels, only mono and stereo play";
    else if (o.info.samplerate <= 0)
        why = "no sample rate";
    if (!why.empty()) {
        sf_close(o.file);
        error = path + ": cannot decode audio: " + why;
        return std::nullopt;
    }
    return o;
}

} // namespace

std::optional<AudioClip> AudioClip::probe(const std::string& path, std::string& error) {
    // Ogg Vorbis (every shipped clip) from its pages; anything else, or anything odd, below.
    if (const std::optional<OggVorbisLength> ogg = OggVorbisLength::read(path);
        ogg && ogg->channels >= 1 && ogg->channels <= 2 && ogg->sampleRate > 0 && ogg->frames > 0) {
        AudioClip clip;
        clip.path_ = path;
        clip.channels_ = ogg->channels;
        clip.sampleRate_ = ogg->sampleRate;
        clip.frames_ = ogg->frames;
        return clip;
    }
    std::optional<Opened> o = openChecked(path, error);
    if (!o) return std::nullopt;
    sf_count_t frames = o->info.frames;
    // A stream whose header gives no length (or an absurd one) is counted by reading it.
    if (frames <= 0 || frames == SF_COUNT_MAX) {
        frames = 0;
        float chunk[4096];
        const sf_count_t per = sf_count_t(4096 / o->info.channels);
        for (sf_count_t got; (got = sf_readf_float(o->file, chunk, per)) > 0;)
            frames += got;
    }
    sf_close(o->file);
    if (frames <= 0) {
        error = path + ": cannot decode audio: no samples";
        return std::nullopt;
    }
    AudioClip clip;
    clip.path_ = path;
    clip.channels_ = o->info.channels;
    clip.sampleRate_ = o->info.samplerate;
    clip.frames_ = std::int64_t(frames);
    return clip;
}

std::optional<AudioClip> AudioClip::decode(const std::string& path, std::string& error) {
    std::optional<Opened> o = openChecked(path, error);
    if (!o) return std::nullopt;
    SNDFILE* file = o->file;
    const SF_INFO& info = o->info;

    AudioClip clip;
    clip.path_ = path;
    clip.channels_ = info.channels;
    clip.sampleRate_ = info.samplerate;
    // Read until the decoder says it is done rather than trusting the header. Float, because
    // reading shorts from a float WAV gives silence.
    clip.samples_.reserve(std::size_t(info.frames > 0 ? info.frames : 0) * std::size_t(info.channels));
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(std::size_t(kChunk * info.channels));
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), kChunk);
        if (got <= 0) break;
        clip.samples_.insert(clip.samples_.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        error = path + ": cannot decode audio: " + sf_strerror(file);
        sf_close(file);
        return std::nullopt;
    }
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
