#pragma once
// The game's one sound output. Three backends behind one interface:
//  - Real: the default OpenAL device; where none opens (no sound card) it logs one line and
//    runs silent, exactly like Null.
//  - Loopback: OpenAL mixing into memory on demand (render); deterministic, for tests.
//  - Null: no OpenAL at all; sources still keep time, so a clip "ends" after its length.
// Sources (SoundSource) are made from a device and may outlive it.
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace hp {

class AudioClip;
class SoundSource;

enum class AudioBackend { Real, Loopback, Null };

struct AudioDeviceSettings {
    int sampleRate = 44100; ///< output frames per second (loopback; a hint for the real device)
    int oneShotVoices = 32; ///< pool for playOnce; when all sound, the oldest is cut
    std::string audioDir = "assets/audio"; ///< where clip(name) looks
    /// Clips longer than this (seconds) play from their file instead of being decoded whole at
    /// load; the silent backend never decodes, it only reads lengths.
    double streamLongerThan = 10.0;
};

class AudioDevice {
  public:
    explicit AudioDevice(AudioBackend wanted, AudioDeviceSettings settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The backend in use: Real falls back to Null when no device opens.
    AudioBackend backend() const;
    int sampleRate() const;

    /// The clip `name` from the audio folder ("horn", "voice/departure_1"; ".ogg" is added when
    /// the name has no extension), loaded once and cached by name. nullptr when it does not
    /// decode; the reason (one line naming the file) is kept in lastError() and written to
    /// `error` when given, else logged once per name.
    const AudioClip* clip(std::string_view name, std::string* error = nullptr);
    const std::string& lastError() const;

    /// The listener: off silences everything, whatever the sources do.
    void setListenerEnabled(bool enabled);
    bool listenerEnabled() const;
    /// Master gain while the listener is on, 1 = unchanged.
    void setListenerGain(float gain);
    float listenerGain() const;

    /// Once per frame with the unscaled frame time in seconds: moves the Null backend's
    /// clocks (the OpenAL backends keep their own) and tops up the streamed clips.
    void update(double dt);

    /// Loopback only: mixes out.size() / 2 stereo frames (left, right interleaved) and
    /// advances playback by that much. Other backends fill zeros.
    void render(std::span<float> out);

    /// Fire-and-forget voices sounding now (playOnce).
    int oneShotsPlaying() const;

    struct Impl;

  private:
    friend class SoundSource;
    std::shared_ptr<Impl> impl_;
};

} // namespace hp
