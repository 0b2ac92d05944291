#pragma once
// The main menu: first-run settings, the title and tap-to-continue timing, the two sound
// toggles, the coin total, the button dispatcher and the back key over its three pop-ups.
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class AudioClip;
class Image;
class Text;

/// The menu's pages; nothing switches on them.
enum class menuStates { menuPage, settingsPage, creditsPage };

class MenuUi : public Behaviour {
    HP_CLASS(MenuUi)
public:
    // Authored.
    int btnClick = 0; ///< nothing reads it
    /// The menu's objects by index: 5 the title, 6 tap-to-continue, 10 the black fade image,
    /// 11 and 12 what shows while leaving for ship selection.
    std::vector<Ref<GameObject>> menuUI;
    Ref<Image> music_ON, music_OFF;     ///< icons of the sound-effects toggle
    Ref<Image> BGmusic_ON, BGmusic_OFF; ///< icons of the music toggle
    Ref<GameObject> MusicBtn;           ///< its image shows music_ON or music_OFF
    Ref<GameObject> BGMusicBtn;         ///< its image shows BGmusic_ON or BGmusic_OFF
    Ref<Text> menu_score;               ///< the coin total
    const AudioClip* pipeAudio = nullptr; // held; nothing plays them
    const AudioClip* gearSound = nullptr;
    const AudioClip* title = nullptr;

    // Looked up by name every frame ("SettingPopup", "RateUsPopup", "ExitPopup").
    Ref<GameObject> settingsBox, RateUs, ExitPopup;

    /// The menu that is up; the coin label of a pop-up over it is refreshed through it.
    static inline Ref<MenuUi> instance;

    void awake() override;
    void start() override;
    void update() override; ///< the back key

    void init();
    void showTitle();
    void InitDefaultSettings();
    Sequence menuSoundEffects();
    void CheckMusic();
    void SwitchMusicControl();
    void BackgroundMusic();
    void PlaySound(std::string sound_name);
    void loaderFilling(float newValue);
    void Exit();
    void buttoClick(std::string btnName);

    /// Writes "TotalCoins" into menu_score (also after a pop-up paid coins).
    void showCoins();

private:
    GameObject* element(std::size_t index) const;
    void tapToContinue();
};

} // namespace hp
