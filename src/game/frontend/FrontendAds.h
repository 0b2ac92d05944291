#pragma once
// The advertising manager as the front-end screens see it: reached by class name, so the screens
// work in a build or a scene without it (each call then does nothing).
#include <string_view>

namespace hp {

class Engine;

struct FrontendAds {
    /// The manager's class, looked up in the running scene (it is kept across scene loads).
    static constexpr std::string_view kManager = "AdsLovingManager";
    /// The banner position the menu screens ask for.
    static constexpr std::string_view kTopRight = "TopRight";

    static void showBanner(Engine& engine, std::string_view position);
    static void hideBanner(Engine& engine);
    static void showInterstitial(Engine& engine);
    static void showRewardedAd(Engine& engine);
};

} // namespace hp
