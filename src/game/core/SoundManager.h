#pragma once
// Every sound of the game: the menu music, the sea, the captain's voice, level event clips and
// one source per effect. Effects sound only while "Music" is 1; the menu music follows
// "BGMusic" every frame. The first manager is kept across scene loads so the music volume set
// on the way out of a scene is what the next scene hears; later copies remove themselves.
#include <vector>

#include "game/core/Sounds.h"
#include "platform/runtime/Engine.h"

namespace hp {

class AudioClip;
class AudioSource;

class SoundManager : public Behaviour {
    HP_CLASS(SoundManager)
public:
    static inline Ref<SoundManager> instance;

    // Authored sources: clip, volume and looping come from the scene.
    Ref<AudioSource> BgSound; ///< menu music; muted while "BGMusic" is 1
    Ref<AudioSource> ButtonSound;
    Ref<AudioSource> BuySound;
    Ref<AudioSource> NECSound;
    Ref<AudioSource> PopUpSound;
    Ref<AudioSource> DashSound;
    Ref<AudioSource> HornSound;
    Ref<AudioSource> LevelCompleteSound;
    Ref<AudioSource> LevelFailSound;
    Ref<AudioSource> TransitionSound;
    Ref<AudioSource> WheelRotateSound;
    Ref<AudioSource> ClapSound;
    Ref<AudioSource> ChungEffect;
    Ref<AudioSource> ingameBgSound; ///< in-level music, started (not one-shot) by INGAMEBG
    Ref<AudioSource> ingamePopUpSound;
    Ref<AudioSource> boxFall;
    Ref<AudioSource> notificationSound;
    Ref<AudioSource> bugalSound;
    Ref<AudioSource> fireWork;
    Ref<AudioSource> gearShift;
    Ref<AudioSource> collectibleSound;
    Ref<AudioSource> captainsVoice; ///< the captain's speech clips
    Ref<AudioSource> BeepSound;
    Ref<AudioSource> SeaSound;      ///< sea ambience of the levels
    Ref<AudioSource> OtherSoundSrc; ///< level event clips
    /// Departure speech per level, element n-1 for level n.
    std::vector<const AudioClip*> captainsVoiceClips = std::vector<const AudioClip*>(10);
    std::vector<const AudioClip*> captainsArrivalVoiceClips = std::vector<const AudioClip*>(10);
    /// 0: the storm starts; 1: the plane crash volume.
    std::vector<const AudioClip*> otherVoiceClips = std::vector<const AudioClip*>(10);

    void awake() override;
    void update() override;

    /// Plays one effect; silent unless "Music" is 1 (FIREWORK always sounds).
    void PlayOneShot(Sounds _sound);
    /// Silences one source whatever "Music" holds; BG only turns the music's volume to 0.
    void muteSound(Sounds _sound);
    /// "Music" 1 switches the main camera's listener on, 0 off; other values leave it.
    void CheckMusicStatus();
};

} // namespace hp
