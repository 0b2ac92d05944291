#pragma once
// One sound emitter: a clip with volume, pitch, mute and loop. play() restarts the clip;
// playOnce() fires an extra voice from the device's pool that overlaps whatever the source
// is playing and follows its volume, mute and pitch until it ends. Playing a loaded clip
// allocates nothing.
#include "platform/audio/AudioDevice.h"

#include <memory>

namespace hp {

struct AudioVoice;

class SoundSource {
  public:
    explicit SoundSource(AudioDevice& device);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    /// Changing the clip stops what the source plays (its one-shots go on).
    void setClip(const AudioClip* clip);
    const AudioClip* clip() const { return clip_; }

    void setVolume(float volume); ///< 0..1, clamped
    float volume() const { return volume_; }
    void setPitch(float pitch); ///< playback speed factor, 1 = as recorded; clamped to 0.01..10
    float pitch() const { return pitch_; }
    void setMute(bool mute); ///< silences the source and its one-shots; they keep playing
    bool mute() const { return mute_; }
    void setLoop(bool loop); ///< applies to play(), never to one-shots
    bool loop() const { return loop_; }

    /// Starts the clip from the beginning; nothing without a clip.
    void play();
    /// Plays `clip` (the source's own when null) once, overlapping, at volume * volumeScale.
    void playOnce(const AudioClip* clip = nullptr, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot this source fired.
    void stop();
    /// True while the clip started by play() sounds (one-shots do not count).
    bool isPlaying() const;

  private:
    float gain() const { return mute_ ? 0.0f : volume_; }
    void applyToOneShots();

    std::shared_ptr<AudioDevice::Impl> device_;
    AudioVoice* voice_ = nullptr;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
};

} // namespace hp
