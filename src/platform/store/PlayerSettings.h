#pragma once
// The player's settings beyond the menu's two sound switches, kept in the game's store as
// whole numbers: read with their defaults, odd stored values brought back into range.
#include <cstdint>

namespace hp {

struct PlayerSettings {
    // Store keys.
    static constexpr const char* kMusicVolume = "MusicVolume";         ///< 0..100
    static constexpr const char* kEffectsVolume = "EffectsVolume";     ///< 0..100
    static constexpr const char* kSubtitles = "Subtitles";             ///< 1 shown, 0 hidden
    static constexpr const char* kGraphicsQuality = "GraphicsQuality"; ///< 0 low, 1 medium, 2 high
    static constexpr const char* kFrameRate = "FrameRate";             ///< 0 the game's cap, 1 the display's
    static constexpr const char* kFullScreen = "FullScreen";           ///< 1 full screen
    static constexpr const char* kPauseOnFocusLoss = "PauseOnFocusLoss"; ///< 1 pause when the window is left
    static constexpr const char* kEasyHelm = "EasyHelm"; ///< 1 thrust in proportion to the lever
    static constexpr const char* kGhosts = "Ghosts";     ///< 1 the best run's ghost sails beside the ship
    static constexpr const char* kDockingAssist = "DockingAssist"; ///< 1 the berth's outline and readout near it
    /// Every key above, and the menu's two switches: what a progress reset keeps.
    static constexpr const char* kKept[] = {kMusicVolume, kEffectsVolume, kSubtitles, kGraphicsQuality,
                                            kFrameRate,   kFullScreen,    kEasyHelm,  kPauseOnFocusLoss,
                                            kGhosts,      kDockingAssist, "Music",     "BGMusic"};

    enum Quality : std::int32_t { Low = 0, Medium = 1, High = 2 };

    int musicVolume = 100;
    int effectsVolume = 100;
    bool subtitles = true;
    int quality = High;
    bool followDisplay = false; ///< vsync and no cap, instead of the levels' own frame rate
    bool fullScreen = false;
    bool pauseOnFocusLoss = true;
    bool easyHelm = false;
    bool ghosts = true;
    bool dockingAssist = false; ///< an aid to the level's last test, like the easy helm: asked for

    /// From the installed store.
    static PlayerSettings read();
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

} // namespace hp
