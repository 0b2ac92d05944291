#pragma once
// The advertisements as the screens ask for them: the interstitial between screens (the outcome
// and pause screens, the front end), the menu banner and the rewarded video. The advertising
// manager implements it; a build or a scene without one leaves the slot empty and the screens
// skip the call.
#include <string>

#include "game/core/Live.h"

namespace hp {

class Advertising {
public:
    /// The one live advertising manager; it is kept across scene loads.
    static inline Live<Advertising> live;

    virtual void ShowInterstitial() = 0;
    /// The banner by the position's name ("TopRight", "BottomCenter", ...).
    virtual void ShowBannerAt(std::string position) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowRewardedAd() = 0;

protected:
    ~Advertising() = default;
};

} // namespace hp
