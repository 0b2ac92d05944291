#pragma once
// The advertising manager as the front-end screens see it: each call does nothing while no
// manager lives (a build or a test without one).
#include <string_view>

namespace hp {

struct FrontendAds {
    /// The banner position the menu screens ask for.
    static constexpr std::string_view kTopRight = "TopRight";

    static void showBanner(std::string_view position);
    static void hideBanner();
    static void showInterstitial();
    static void showRewardedAd();
};

} // namespace hp
