#include "audio/AudioDevice.h"

#include "audio/AudioDeviceImpl.h"
#include "runtime/Log.h"

#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace hp {

namespace {

using RenderSamplesFn = LPALCRENDERSAMPLESSOFT;

const char* backendName(AudioBackend b) {
    switch (b) {
    case AudioBackend::Real:
        return "real";
    case AudioBackend::Loopback:
        return "loopback";
    case AudioBackend::Null:
        return "null";
    }
    return "?";
}

} // namespace

AudioDevice::Impl::Impl(AudioBackend wanted, const AudioDeviceSettings& settings)
    : sampleRate(settings.sampleRate), audioDir(settings.audioDir) {
    std::string whyNot;
    if (wanted == AudioBackend::Real) {
        device = alcOpenDevice(nullptr);
        if (!device) whyNot = "no audio device opens";
    } else if (wanted == AudioBackend::Loopback) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        renderSamples = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !supported || !renderSamples) {
            whyNot = "OpenAL has no loopback rendering";
        } else if (!(device = openLoopback(nullptr))) {
            whyNot = "the loopback device does not open";
        } else if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            whyNot = "loopback cannot render float stereo at " + std::to_string(sampleRate) + " Hz";
        }
    }
    if (device && whyNot.empty()) {
        std::vector<ALCint> attrs;
        if (wanted == AudioBackend::Loopback)
            attrs = {ALC_FORMAT_CHANNELS_SOFT,
                     ALC_STEREO_SOFT,
                     ALC_FORMAT_TYPE_SOFT,
                     ALC_FLOAT_SOFT,
                     ALC_FREQUENCY,
                     sampleRate,
                     0};
        else
            attrs = {ALC_FREQUENCY, sampleRate, 0};
        context = alcCreateContext(device, attrs.data());
        if (!context) whyNot = "no audio context";
    }
    if (context) {
        backend = wanted;
        bind();
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        if (rate > 0) sampleRate = rate;
        floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        // Effects, music and voice are all heard from the listener's head: no distance falloff.
        alDistanceModel(AL_NONE);
    } else {
        if (device) alcCloseDevice(device);
        device = nullptr;
        renderSamples = nullptr;
        backend = AudioBackend::Null;
        if (wanted != AudioBackend::Null) log().warn("audio: {}; running silent", whyNot);
    }

    oneShots.resize(std::size_t(std::max(0, settings.oneShotVoices)));
    for (AudioVoice& v : oneShots)
        if (openAl()) alGenSources(1, &v.source);
    applyListener();
}

AudioDevice::Impl::~Impl() {
    if (!openAl()) return;
    bind();
    for (AudioVoice& v : oneShots)
        if (v.source) alDeleteSources(1, &v.source);
    for (AudioVoice& v : sourceVoices)
        if (v.source) alDeleteSources(1, &v.source);
    for (auto& [name, clip] : clips) {
        ALuint b = clip->buffer();
        if (b) alDeleteBuffers(1, &b);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::Impl::bind() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

AudioVoice* AudioDevice::Impl::newSourceVoice() {
    AudioVoice* v;
    if (!freeSourceVoices.empty()) {
        v = freeSourceVoices.back();
        freeSourceVoices.pop_back();
    } else {
        v = &sourceVoices.emplace_back();
        if (openAl()) {
            bind();
            alGenSources(1, &v->source);
            if (alGetError() != AL_NO_ERROR) v->source = 0; // out of sources: this one stays mute
        }
    }
    return v;
}

void AudioDevice::Impl::releaseSourceVoice(AudioVoice* voice) {
    halt(*voice);
    voice->clip = nullptr;
    freeSourceVoices.push_back(voice);
}

AudioVoice* AudioDevice::Impl::takeOneShot() {
    if (oneShots.empty()) return nullptr;
    AudioVoice* oldest = &oneShots.front();
    for (AudioVoice& v : oneShots) {
        if (!playing(v)) return &v;
        if (v.serial < oldest->serial) oldest = &v;
    }
    halt(*oldest);
    return oldest;
}

void AudioDevice::Impl::start(AudioVoice& v, const AudioClip* clip, float gain, float pitch, bool loop) {
    v.clip = clip;
    v.serial = ++serial;
    v.playing = clip != nullptr;
    v.looping = loop;
    v.pitch = pitch;
    v.position = 0.0;
    if (!openAl() || !v.source) return;
    bind();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, clip ? ALint(clip->buffer()) : 0);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v.source, AL_GAIN, gain);
    alSourcef(v.source, AL_PITCH, pitch);
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (clip && clip->buffer()) alSourcePlay(v.source);
}

void AudioDevice::Impl::halt(AudioVoice& v) {
    v.playing = false;
    if (!openAl() || !v.source) return;
    bind();
    alSourceStop(v.source);
}

void AudioDevice::Impl::setGain(AudioVoice& v, float gain) const {
    if (!openAl() || !v.source) return;
    bind();
    alSourcef(v.source, AL_GAIN, gain);
}

void AudioDevice::Impl::setPitch(AudioVoice& v, float pitch) const {
    v.pitch = pitch;
    if (!openAl() || !v.source) return;
    bind();
    alSourcef(v.source, AL_PITCH, pitch);
}

void AudioDevice::Impl::setLooping(AudioVoice& v, bool loop) const {
    v.looping = loop;
    if (!openAl() || !v.source) return;
    bind();
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioDevice::Impl::playing(const AudioVoice& v) const {
    if (!openAl()) return v.playing;
    if (!v.source || !v.clip) return false;
    bind();
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioDevice::Impl::applyListener() const {
    if (!openAl()) return;
    bind();
    alListenerf(AL_GAIN, listenerEnabled ? listenerGain : 0.0f);
}

bool AudioDevice::Impl::upload(AudioClip& clip) {
    bind();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<float>& s = clip.samples();
    const bool stereo = clip.channels() == 2;
    if (floatBuffers) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                     ALsizei(s.size() * sizeof(float)), clip.sampleRate());
    } else {
        std::vector<std::int16_t> pcm(s.size());
        std::transform(s.begin(), s.end(), pcm.begin(),
                       [](float x) { return std::int16_t(std::clamp(x, -1.0f, 1.0f) * 32767.0f); });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
    }
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        lastError = clip.path() + ": cannot load audio: OpenAL error " + std::to_string(err);
        return false;
    }
    clip.setBuffer(buffer);
    return true;
}

// ---------------------------------------------------------------------------------------------

AudioDevice::AudioDevice(AudioBackend wanted, AudioDeviceSettings settings)
    : impl_(std::make_shared<Impl>(wanted, settings)) {
    log().debug("audio: {} backend at {} Hz", backendName(impl_->backend), impl_->sampleRate);
}

AudioDevice::~AudioDevice() {
    // Sources share the state and may live on; silence what still plays.
    for (AudioVoice& v : impl_->oneShots)
        impl_->halt(v);
    for (AudioVoice& v : impl_->sourceVoices)
        impl_->halt(v);
}

AudioBackend AudioDevice::backend() const {
    return impl_->backend;
}
int AudioDevice::sampleRate() const {
    return impl_->sampleRate;
}

const AudioClip* AudioDevice::clip(std::string_view name, std::string* error) {
    Impl& d = *impl_;
    if (auto it = d.clips.find(name); it != d.clips.end()) return it->second.get();
    if (auto it = d.failed.find(name); it != d.failed.end()) {
        d.lastError = it->second;
        if (error) *error = it->second;
        return nullptr;
    }

    std::filesystem::path file = std::filesystem::path(d.audioDir) / std::string(name);
    if (!file.has_extension()) file += ".ogg";
    std::optional<AudioClip> decoded = AudioClip::decode(file.string(), d.lastError);
    bool ok = decoded.has_value();
    if (ok && d.openAl()) {
        ok = d.upload(*decoded);
        if (ok) decoded->dropSamples(); // OpenAL holds its own copy
    }
    if (!ok) {
        if (error)
            *error = d.lastError;
        else
            log().error("{}", d.lastError);
        d.failed.emplace(std::string(name), d.lastError);
        return nullptr;
    }
    if (!d.openAl()) decoded->dropSamples(); // the Null clock needs only the length
    auto [it, _] = d.clips.emplace(std::string(name), std::make_unique<AudioClip>(std::move(*decoded)));
    return it->second.get();
}

const std::string& AudioDevice::lastError() const {
    return impl_->lastError;
}

void AudioDevice::setListenerEnabled(bool enabled) {
    impl_->listenerEnabled = enabled;
    impl_->applyListener();
}
bool AudioDevice::listenerEnabled() const {
    return impl_->listenerEnabled;
}

void AudioDevice::setListenerGain(float gain) {
    impl_->listenerGain = std::max(0.0f, gain);
    impl_->applyListener();
}
float AudioDevice::listenerGain() const {
    return impl_->listenerGain;
}

void AudioDevice::update(double dt) {
    Impl& d = *impl_;
    if (d.openAl() || dt <= 0.0) return;
    auto advance = [dt](AudioVoice& v) {
        if (!v.playing || !v.clip) return;
        double length = v.clip->seconds();
        v.position += dt * v.pitch;
        if (v.position < length) return;
        if (v.looping && length > 0.0)
            v.position = std::fmod(v.position, length);
        else
            v.playing = false;
    };
    for (AudioVoice& v : d.oneShots)
        advance(v);
    for (AudioVoice& v : d.sourceVoices)
        advance(v);
}

void AudioDevice::render(std::span<float> out) {
    Impl& d = *impl_;
    if (!d.renderSamples) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    d.bind();
    reinterpret_cast<RenderSamplesFn>(d.renderSamples)(d.device, out.data(), ALCsizei(out.size() / 2));
}

int AudioDevice::oneShotsPlaying() const {
    return int(std::count_if(impl_->oneShots.begin(), impl_->oneShots.end(),
                             [this](const AudioVoice& v) { return impl_->playing(v); }));
}

} // namespace hp
