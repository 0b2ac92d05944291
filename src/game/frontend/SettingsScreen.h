#pragma once
// The rest of the settings pop-up, beside the menu's two sound switches (which MenuUi keeps):
// music and effects volume, subtitles, graphics quality, frame rate, full screen, pausing when
// the window is left, the easy helm, and a progress reset behind a confirmation. Every choice
// goes straight into the store; the program puts it into effect (SettingsApplier) and reads
// the rest (the ship its easy helm).
#include "platform/runtime/Engine.h"

#include <string>

namespace hp {

class Slider;
class Text;

class SettingsScreen : public Behaviour {
    HP_CLASS(SettingsScreen)
  public:
    // Authored.
    Ref<Slider> musicVolume, effectsVolume; ///< 0..100
    Ref<Text> subtitlesLabel, qualityLabel, frameRateLabel, fullScreenLabel, pauseLabel, easyHelmLabel, ghostsLabel, dockingLabel;
    Ref<GameObject> resetConfirm; ///< the "are you sure" panel, hidden until asked

    void start() override;

    /// Flips an on/off setting by its store key ("Subtitles", "FullScreen", "PauseOnFocusLoss",
    /// "EasyHelm").
    void toggle(std::string key);
    /// Steps a choice by its store key ("GraphicsQuality": low, medium, high; "FrameRate").
    void cycle(std::string key);
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    void askReset();
    void cancelReset();
    /// Forgets coins, ships, levels and rewards (keeping every setting) and starts the menu
    /// afresh, as on the first run.
    void confirmReset();

    /// Shows the stored values on the controls.
    void refresh();
};

} // namespace hp
