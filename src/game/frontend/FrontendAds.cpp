#include "game/frontend/FrontendAds.h"

#include "game/ship/SceneLinks.h"

namespace hp {

void FrontendAds::showBanner(Engine& engine, std::string_view position) {
    callOnManager(engine, kManager, "ShowBanner", MethodArg::of(position));
}

void FrontendAds::hideBanner(Engine& engine) { callOnManager(engine, kManager, "HideBanner"); }

void FrontendAds::showInterstitial(Engine& engine) { callOnManager(engine, kManager, "ShowInterstitial"); }

void FrontendAds::showRewardedAd(Engine& engine) { callOnManager(engine, kManager, "ShowRewardedAd"); }

} // namespace hp
