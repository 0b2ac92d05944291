#pragma once
// Inside the audio library only: the device state shared by AudioDevice and SoundSource.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <cstdint>
#include <deque>
#include <future>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

class SoundSource;

// A voice playing a streamed clip: its file and a ring of buffers refilled as they play out.
struct VoiceStream {
    static constexpr int kBuffers = 4;
    static constexpr int kFrames = 16384; // per buffer: the ring holds 1.5 s at 44.1 kHz
    std::unique_ptr<ClipStream> file;
    std::array<ALuint, kBuffers> buffers{};
    std::vector<float> samples;    // one buffer's worth, kept so refills allocate nothing
    std::vector<std::int16_t> pcm; // the same as 16-bit, where the device takes no floats
    bool ended = false;            // the file ran out (not looping): the queue plays out
};

// One playing slot: an OpenAL source, or with the Null backend a clock that says when the
// clip would have ended.
struct AudioVoice {
    ALuint source = 0;
    const AudioClip* clip = nullptr;
    const SoundSource* owner = nullptr; // one-shots: the source that fired it
    float volumeScale = 1.0f;           // one-shots: playOnce's scale
    std::uint64_t serial = 0;           // start order, the oldest one-shot is cut first
    // Null backend clock.
    bool playing = false;
    bool looping = false;
    float pitch = 1.0f;
    double position = 0.0; // seconds into the clip
    std::unique_ptr<VoiceStream> stream; // made the first time the voice plays a streamed clip
};

struct ClipNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct AudioDevice::Impl {
    Impl(AudioBackend wanted, const AudioDeviceSettings& settings);
    ~Impl();

    bool openAl() const { return context != nullptr; }
    void bind() const; // OpenAL has one current context per process: make it ours

    AudioVoice* newSourceVoice();
    void releaseSourceVoice(AudioVoice* voice);
    AudioVoice* takeOneShot(); // a free pool voice, else the oldest

    void start(AudioVoice& v, const AudioClip* clip, float gain, float pitch, bool loop);
    void halt(AudioVoice& v);
    void setGain(AudioVoice& v, float gain) const;
    void setPitch(AudioVoice& v, float pitch) const;
    void setLooping(AudioVoice& v, bool loop) const;
    bool playing(const AudioVoice& v) const;
    void applyListener() const;
    bool upload(AudioClip& clip); // into an OpenAL buffer; false (and lastError) when it fails
    bool startStream(AudioVoice& v, const AudioClip& clip); // queues the first buffers
    bool refill(AudioVoice& v, ALuint buffer);               // false once the file has no more
    void service(AudioVoice& v);                             // refills what has played out
    void serviceStreams();
    // Short clips named while a scene is built decode on one worker thread, started at the next
    // update so the scene's first frame has the cores; each is put in its buffer when done
    // (checked every update) or when first played, whichever is sooner.
    void decodeLater(AudioClip& clip);
    void startDecodes();
    void finishDecodes(bool wait, const AudioClip* only = nullptr);

    AudioBackend backend = AudioBackend::Null;
    int sampleRate = 44100;
    std::string audioDir;
    double streamLongerThan = 10.0;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatBuffers = false;
    void* renderSamples = nullptr; // alcRenderSamplesSOFT, loopback only

    std::unordered_map<std::string, std::unique_ptr<AudioClip>, ClipNameHash, std::equal_to<>> clips;
    std::unordered_map<std::string, std::string, ClipNameHash, std::equal_to<>> failed; // name -> why
    std::string lastError;

    std::deque<AudioVoice> sourceVoices; // deque: addresses stay put as it grows
    std::vector<AudioVoice*> freeSourceVoices;
    std::vector<AudioVoice> oneShots;
    std::uint64_t serial = 0;

    bool listenerEnabled = true;
    float listenerGain = 1.0f;

    struct Decoded {
        std::optional<AudioClip> clip;
        std::string error;
    };
    struct PendingDecode {
        AudioClip* clip;
        std::future<Decoded> result;
    };
    std::vector<AudioClip*> queued;      // named, not yet handed to a worker
    std::vector<PendingDecode> decodes;  // with a worker
    std::vector<std::future<void>> workers;
};

} // namespace hp
