/*
 * Plays clips through voices, which are OpenAL sources when a context exists and otherwise clocks
 * moved by update(). clip() reads a header and caches the result; with OpenAL a short clip is then
 * queued for a worker to decode, and a long one is marked as streamed. start() plays a buffer or
 * fills a stream's ring, which serviceStreams() keeps topped up. All OpenAL calls stay on the
 * caller's thread, since workers only decode. update() has to run regularly, because it collects
 * decodes, starts new ones and refills streams.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioDeviceImpl.h"
#include "platform/runtime/Log.h"

#include <AL/alext.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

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

// Ends in one of two states: device and context both set, or both null with the Null backend. Each
// failure leaves its reason in whyNot, which also stops the later steps.
AudioDevice::Impl::Impl(AudioBackend wanted, const AudioDeviceSettings& settings)
    : sampleRate(settings.sampleRate), audioDir(settings.audioDir), streamLongerThan(settings.streamLongerThan) {
    std::string whyNot;
    if (wanted == AudioBackend::Real) {
        device = alcOpenDevice(nullptr);
        if (!device) whyNot = "no audio device opens";
    } else if (wanted == AudioBackend::Loopback) {
        // Loopback is an OpenAL extension, so its functions are looked up at run time and may be
        // missing.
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
    // A device can be open here and still be refused because its format is unsupported; it then
    // skips this block and is closed below. The attribute lists are key and value pairs ended by a
    // zero.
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
        // The context must be current before the extension query and the distance model below.
        bind();
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        // The device may mix at another rate than the one asked for, so the real one is kept.
        if (rate > 0) sampleRate = rate;
        // Decides the sample format for both whole clips and stream buffers.
        floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        // Effects, music and voice are all heard from the listener's head: no distance falloff.
        alDistanceModel(AL_NONE);
    } else {
        if (device) alcCloseDevice(device);
        device = nullptr;
        // render() goes by this pointer alone, so clearing it makes a failed loopback give zeros.
        renderSamples = nullptr;
        backend = AudioBackend::Null;
        if (wanted != AudioBackend::Null) log().warn("audio: {}; running silent", whyNot);
    }

    // Sized once and never grown, so pointers from takeOneShot() stay valid. A negative setting
    // gives an empty pool.
    oneShots.resize(std::size_t(std::max(0, settings.oneShotVoices)));
    for (AudioVoice& v : oneShots)
        if (openAl()) alGenSources(1, &v.source);
    applyListener();
}

// The order matters: workers finish first, then sources go before buffers, because OpenAL refuses
// to delete a buffer that a source still holds. The context goes before its device.
AudioDevice::Impl::~Impl() {
    decodes.clear();
    workers.clear(); // waits for them; what they made is dropped
    if (!openAl()) return;
    bind();
    for (AudioVoice& v : oneShots)
        if (v.source) alDeleteSources(1, &v.source);
    for (AudioVoice& v : sourceVoices)
        if (v.source) alDeleteSources(1, &v.source);
    auto dropStream = [](AudioVoice& v) {
        if (v.stream) alDeleteBuffers(VoiceStream::kBuffers, v.stream->buffers.data());
    };
    std::for_each(oneShots.begin(), oneShots.end(), dropStream);
    std::for_each(sourceVoices.begin(), sourceVoices.end(), dropStream);
    for (auto& [name, clip] : clips) {
        ALuint b = clip->buffer();
        if (b) alDeleteBuffers(1, &b);
    }
    // A context should not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioDevice::Impl::bind() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

// Released voices are used again before new ones are made, and they keep their OpenAL source and
// any stream ring. start() sets the playback fields afresh.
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

// The voice stays in the deque and only its pointer goes on the free list, so the caller must not
// use it afterwards or release it twice.
void AudioDevice::Impl::releaseSourceVoice(AudioVoice* voice) {
    halt(*voice);
    voice->clip = nullptr;
    freeSourceVoices.push_back(voice);
}

// Returns the first voice that is not sounding. If all are, the lowest serial loses: with serials
// 7, 4 and 9 the voice numbered 4 is halted and handed out. The caller still has to start it.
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

// The fields are set before the early return because the silent backend runs on them alone.
void AudioDevice::Impl::start(AudioVoice& v, const AudioClip* clip, float gain, float pitch, bool loop) {
    v.clip = clip;
    v.serial = ++serial;
    v.playing = clip != nullptr;
    v.looping = loop;
    v.pitch = pitch;
    v.position = 0.0;
    if (!openAl() || !v.source) return;
    // A clip may be played before its samples have arrived; this waits for that one clip. If
    // decoding fails the buffer stays 0 and the source is not played.
    if (clip && !clip->streamed() && !clip->buffer()) finishDecodes(true, clip);
    bind();
    // OpenAL does not allow AL_BUFFER to change on a playing source. Setting it also drops a
    // former stream's queue, which frees the ring for startStream() to fill again.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, clip ? ALint(clip->buffer()) : 0);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v.source, AL_GAIN, gain);
    alSourcef(v.source, AL_PITCH, pitch);
    const bool streamed = clip && clip->streamed();
    // A streamed clip loops by reading its file round again, never by the source.
    alSourcei(v.source, AL_LOOPING, loop && !streamed ? AL_TRUE : AL_FALSE);
    if (streamed) {
        if (!startStream(v, *clip)) v.playing = false;
    } else if (clip && clip->buffer()) {
        alSourcePlay(v.source);
    }
}

// Clearing the flag also makes service() pass the voice by, so a halted stream is not restarted.
// The clip pointer is kept.
void AudioDevice::Impl::halt(AudioVoice& v) {
    v.playing = false;
    if (!openAl() || !v.source) return;
    bind();
    alSourceStop(v.source);
    if (v.stream) alSourcei(v.source, AL_BUFFER, 0); // hands the queued buffers back
}

void AudioDevice::Impl::setGain(AudioVoice& v, float gain) const {
    if (!openAl() || !v.source) return;
    bind();
    alSourcef(v.source, AL_GAIN, gain);
}

// Stored because the silent clock in update() multiplies the frame time by it.
void AudioDevice::Impl::setPitch(AudioVoice& v, float pitch) const {
    v.pitch = pitch;
    if (!openAl() || !v.source) return;
    bind();
    alSourcef(v.source, AL_PITCH, pitch);
}

// The stored flag is what refill() reads for a stream, so a change is heard only after the buffers
// already queued.
void AudioDevice::Impl::setLooping(AudioVoice& v, bool loop) const {
    v.looping = loop;
    if (!openAl() || !v.source) return;
    bind();
    alSourcei(v.source, AL_LOOPING, loop && !(v.clip && v.clip->streamed()) ? AL_TRUE : AL_FALSE);
}

bool AudioDevice::Impl::playing(const AudioVoice& v) const {
    // Without a context the flag is the only record. With one, a buffered voice's flag stays true
    // after the clip ends, so the source's state decides.
    if (!openAl()) return v.playing;
    if (!v.source || !v.clip) return false;
    bind();
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A stream that ran dry before its refill still sounds: service() restarts it.
    if (v.clip->streamed()) return v.playing && (state == AL_PLAYING || !v.stream->ended);
    return state == AL_PLAYING;
}

// Switching off only sets the gain to 0; the sources run on and are further along when it is
// switched back on.
void AudioDevice::Impl::applyListener() const {
    if (!openAl()) return;
    bind();
    alListenerf(AL_GAIN, listenerEnabled ? listenerGain : 0.0f);
}

bool AudioDevice::Impl::upload(AudioClip& clip) {
    bind();
    // Clears any older error, so the check below sees only this upload's.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<float>& s = clip.samples();
    const bool stereo = clip.channels() == 2;
    if (floatBuffers) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                     ALsizei(s.size() * sizeof(float)), clip.sampleRate());
    } else {
        // Clamped first, because converting an out-of-range float to an integer is undefined. 0.5
        // becomes 16383 and -1.5 becomes -32767.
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

// Expects the context to be current and the voice's queue to be empty, as start() leaves them. The
// ring and the open file are kept for the next time the voice plays the same clip.
bool AudioDevice::Impl::startStream(AudioVoice& v, const AudioClip& clip) {
    if (!v.stream) {
        v.stream = std::make_unique<VoiceStream>();
        alGenBuffers(VoiceStream::kBuffers, v.stream->buffers.data());
    }
    VoiceStream& s = *v.stream;
    // Clips are compared by address, which works because the cache keeps each one in place. After
    // a failed open the file is null, so the next start tries again.
    if (!s.file || &s.file->clip() != &clip) {
        s.file.reset();
        s.file = ClipStream::open(clip, lastError);
        if (!s.file) {
            log().error("{}", lastError);
            return false;
        }
        s.samples.resize(std::size_t(VoiceStream::kFrames * clip.channels()));
        if (!floatBuffers) s.pcm.resize(s.samples.size());
    }
    // A file kept from an earlier play stands wherever that play stopped.
    s.file->rewind();
    s.ended = false;
    int queued = 0;
    // A short file may not fill the whole ring; the buffers left over are simply not queued.
    for (ALuint b : s.buffers) {
        if (!refill(v, b)) break;
        alSourceQueueBuffers(v.source, 1, &b);
        ++queued;
    }
    if (queued == 0) return false;
    alSourcePlay(v.source);
    return true;
}

// Fills the buffer but leaves queueing to the caller. A short read marks the end, yet its frames
// still play: 500000 frames without looping give 30 full buffers of 16384 and a last one of 8480,
// and the call after that returns false.
bool AudioDevice::Impl::refill(AudioVoice& v, ALuint buffer) {
    VoiceStream& s = *v.stream;
    if (s.ended) return false;
    const AudioClip& clip = s.file->clip();
    const std::int64_t got = s.file->read(s.samples.data(), VoiceStream::kFrames, v.looping);
    if (got < VoiceStream::kFrames) s.ended = true;
    if (got <= 0) return false;
    const bool stereo = clip.channels() == 2;
    const auto count = std::size_t(got * clip.channels());
    if (floatBuffers) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.samples.data(),
                     ALsizei(count * sizeof(float)), clip.sampleRate());
    } else {
        std::transform(s.samples.begin(), s.samples.begin() + std::ptrdiff_t(count), s.pcm.begin(),
                       [](float x) { return std::int16_t(std::clamp(x, -1.0f, 1.0f) * 32767.0f); });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.pcm.data(),
                     ALsizei(count * sizeof(std::int16_t)), clip.sampleRate());
    }
    return true;
}

// Relies on serviceStreams() to make the context current. The guard also skips a voice that has a
// ring from an earlier clip but now plays from a plain buffer.
void AudioDevice::Impl::service(AudioVoice& v) {
    if (!v.stream || !v.playing || !v.source || !v.clip || !v.clip->streamed()) return;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        // Once the file has ended the buffer stays off the queue, so the queue shrinks until it is
        // empty and the voice is marked as stopped below.
        if (refill(v, b)) alSourceQueueBuffers(v.source, 1, &b);
    }
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (queued == 0)
        v.playing = false;
    else if (state != AL_PLAYING && state != AL_PAUSED)
        alSourcePlay(v.source); // ran dry during a long frame: go on where the queue is
}

void AudioDevice::Impl::serviceStreams() {
    if (!openAl()) return;
    bind();
    for (AudioVoice& v : oneShots)
        service(v);
    for (AudioVoice& v : sourceVoices)
        service(v);
}

// ---------------------------------------------------------------------------------------------

AudioDevice::AudioDevice(AudioBackend wanted, AudioDeviceSettings settings)
    : impl_(std::make_shared<Impl>(wanted, settings)) {
    log().debug("audio: {} backend at {} Hz", backendName(impl_->backend), impl_->sampleRate);
}

// Only halts the voices. The OpenAL teardown is in ~Impl, which runs when the last holder of the
// shared state lets go.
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

// Failures are cached as well, so a bad name is read from disk only once and later calls return
// the stored reason without logging.
const AudioClip* AudioDevice::clip(std::string_view name, std::string* error) {
    Impl& d = *impl_;
    if (auto it = d.clips.find(name); it != d.clips.end()) return it->second.get();
    if (auto it = d.failed.find(name); it != d.failed.end()) {
        d.lastError = it->second;
        if (error) *error = it->second;
        return nullptr;
    }

    // With the default folder "horn" becomes assets/audio/horn.ogg, while a name with an extension
    // is used as it is.
    std::filesystem::path file = std::filesystem::path(d.audioDir) / std::string(name);
    if (!file.has_extension()) file += ".ogg";
    // The header gives the length; samples are decoded only for a clip that sounds from a
    // buffer. The silent backend's clock needs nothing more, and long clips stream.
    std::optional<AudioClip> loaded = AudioClip::probe(file.string(), d.lastError);
    bool ok = loaded.has_value();
    bool decode = false;
    if (ok && d.openAl()) {
        // A clip of exactly the limit is still decoded whole; only a longer one streams.
        if (loaded->seconds() > d.streamLongerThan) {
            loaded->setStreamed(true);
        } else {
            decode = true;
        }
    }
    if (!ok) {
        if (error)
            *error = d.lastError;
        else
            log().error("{}", d.lastError);
        d.failed.emplace(std::string(name), d.lastError);
        return nullptr;
    }
    // Held by pointer so that its address survives a rehash: voices, open streams and pending
    // decodes all keep raw pointers to it.
    auto [it, _] = d.clips.emplace(std::string(name), std::make_unique<AudioClip>(std::move(*loaded)));
    if (decode) d.decodeLater(*it->second);
    return it->second.get();
}

void AudioDevice::Impl::decodeLater(AudioClip& clip) {
    queued.push_back(&clip);
}

// Hands the whole queue to one worker as a single batch. Each job has its own copy of the path and
// a promise, so the worker never touches the cached clip. Jobs run in order, so waiting for a late
// clip also waits for those before it.
void AudioDevice::Impl::startDecodes() {
    struct Job {
        std::string path;
        std::promise<Decoded> done;
    };
    std::vector<Job> jobs;
    for (AudioClip* clip : queued) {
        jobs.push_back({clip->path(), {}});
        decodes.push_back({clip, jobs.back().done.get_future()});
    }
    queued.clear();
    auto work = [jobs = std::move(jobs)]() mutable {
        for (Job& job : jobs) {
            Decoded out;
            out.clip = AudioClip::decode(job.path, out.error);
            job.done.set_value(std::move(out));
        }
    };
#ifdef HARBOR_SINGLE_THREAD
    work(); // a page without threads: a future from std::async would never be ready
#else
    try {
        // The future has to be kept: destroying one from std::async blocks until its task is done,
        // which would stall this call.
        workers.push_back(std::async(std::launch::async, std::move(work)));
    } catch (const std::system_error&) { // no thread to be had: decode here and now
        work();
    }
#endif
}

// update() calls this without waiting, to collect whatever is ready; start() calls it with wait
// and one clip, and the other clips are left pending.
void AudioDevice::Impl::finishDecodes(bool wait, const AudioClip* only) {
    if (auto q = std::find(queued.begin(), queued.end(), only); only && q != queued.end()) {
        // Played before its worker started: decoded here, the others go on waiting.
        AudioClip* clip = *q;
        queued.erase(q);
        // A promise that is already fulfilled lets the loop below handle this clip like one from a
        // worker.
        std::promise<Decoded> now;
        Decoded out;
        out.clip = AudioClip::decode(clip->path(), out.error);
        now.set_value(std::move(out));
        decodes.push_back({clip, now.get_future()});
    }
    for (auto it = decodes.begin(); it != decodes.end();) {
        const bool mine = !only || it->clip == only;
        // A wait of zero seconds only asks whether the result is ready.
        if (!mine || (!wait && it->result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)) {
            ++it;
            continue;
        }
        // Blocks here when waiting. The samples are freed with this local once uploaded, and the
        // cached clip receives only the buffer name.
        Decoded done = it->result.get();
        // A clip whose samples cannot be read stays silent, as one the device failed to take.
        if (done.clip && upload(*done.clip)) it->clip->setBuffer(done.clip->buffer());
        else log().error("{}", done.clip ? lastError : done.error);
        it = decodes.erase(it);
    }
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
    // A negative gain counts as 0. A value set while the listener is off is kept and applied when
    // it is switched on.
    impl_->listenerGain = std::max(0.0f, gain);
    impl_->applyListener();
}
float AudioDevice::listenerGain() const {
    return impl_->listenerGain;
}

void AudioDevice::update(double dt) {
    Impl& d = *impl_;
    // Finished decodes are collected before new ones start, so a batch started here is first
    // polled at the next update.
    if (!d.decodes.empty()) d.finishDecodes(false);
    if (!d.queued.empty()) d.startDecodes();
    d.serviceStreams();
    if (d.openAl() || dt <= 0.0) return;
    auto advance = [dt](AudioVoice& v) {
        if (!v.playing || !v.clip) return;
        // A 2 s clip at 1.5 s with a dt of 0.5 and pitch 1.5 reaches 2.25: looping, it goes on
        // from 0.25; otherwise it stops. The remainder also covers a step longer than several
        // loops, and a clip of no length stops even when looping.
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
    // In pieces well inside a stream's ring, topping the streams up between them.
    constexpr std::size_t kPiece = 2048;
    auto renderSamples = reinterpret_cast<RenderSamplesFn>(d.renderSamples);
    // Counts stereo frames while `out` counts floats, hence the factor of 2. 5000 frames are mixed
    // as 2048, 2048 and 904.
    for (std::size_t at = 0; at < out.size() / 2;) {
        d.serviceStreams();
        const std::size_t n = std::min(kPiece, out.size() / 2 - at);
        renderSamples(d.device, out.data() + at * 2, ALCsizei(n));
        at += n;
    }
}

// Asks each voice afresh, so a finished one-shot drops out of the count without being released.
int AudioDevice::oneShotsPlaying() const {
    return int(std::count_if(impl_->oneShots.begin(), impl_->oneShots.end(),
                             [this](const AudioVoice& v) { return impl_->playing(v); }));
}

} // namespace hp
