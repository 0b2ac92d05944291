#pragma once
// Small sound and throttle steps the outcome screens share.
namespace hp {

struct HudSounds {
    static bool musicOn();            ///< "Music" is 1
    static void seaVolume(float v);   ///< the sound manager's sea
    static void musicVolume(float v); ///< the menu music
    static void neutralThrottle();    ///< lever handler at 0.5, then both throttle sliders to 0.5
    static void interstitial();       ///< an advertisement between screens, when an advertising manager lives
};

} // namespace hp
