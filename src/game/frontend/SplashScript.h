#pragma once
// The splash screen: plays the intro video full screen as the screen is made, then hands over
// to the main menu. The player cannot skip the intro.
#include "platform/runtime/Engine.h"

namespace hp {

class SplashScript : public Behaviour {
    HP_CLASS(SplashScript)
public:
    /// The splash component made last.
    static inline Ref<SplashScript> instance;

    /// Plays the VideoPlayer on this object ("Title.mp4", authored without playOnAwake).
    void awake() override;

    /// Opens the cross-promotion link first when asked to, then loads "Menu" at once.
    void StartGame(bool promoClicked);
    /// The video player's end call: the intro is over (or could not open), on to the menu.
    void IntroOver();
};

} // namespace hp
