#pragma once
// A sound on a scene object: its clip, volume, pitch, mute and loop are authored; play,
// playOneShot and stop come from the game. Without an AudioSystem in the engine it keeps its
// settings and stays silent.
#include "platform/runtime/Reflect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace hp {

/// Which of the player's volume settings a source follows.
enum class MixGroup : std::uint8_t { Effects, Music };
template <> struct EnumNames<MixGroup> { static constexpr std::array names{"Effects", "Music"}; };

class AudioClip;
class LoadContext;
class SoundSource;

class AudioSource : public Component {
    HP_CLASS(AudioSource)
  public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    /// Changing the clip stops the source.
    void setClip(const AudioClip* clip);
    float volume() const { return volume_; }
    void setVolume(float volume); ///< 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute); ///< silent, but playing on
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    MixGroup mixGroup() const { return mixGroup_; }

    /// The player's volume for a group, 0..1, over every source's own volume (which volume()
    /// still reports as authored or set).
    static void setGroupVolume(MixGroup group, float volume);
    static float groupVolume(MixGroup group);

    /// Starts the clip from the beginning. Only while enabled on an active object.
    void play();
    /// Plays `clip` (the source's own when null) once over whatever the source plays, at
    /// volume * volumeScale, following the source's mute and pitch.
    void playOneShot(const AudioClip* clip = nullptr, float volumeScale = 1.0f);
    void stop(); ///< the clip and the one-shots
    bool isPlaying() const;

    void awake() override;
    void onEnable() override;  ///< plays when playOnAwake
    void onDisable() override; ///< stops
    void onDestroy() override;

  private:
    bool ready(); // has a sound source, making it on first use
    float heard() const; // volume_ under the group's

    // Authored.
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    MixGroup mixGroup_ = MixGroup::Effects;

    std::unique_ptr<SoundSource> source_;
};

/// Authored clips are names under the audio folder ("horn", "voice/departure_01") or null.
void decodeValue(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx);

} // namespace hp
