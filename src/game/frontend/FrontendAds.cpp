/*
 * Forwards the front end's advertising requests to the live manager, if there is one. The slot is
 * read again on every call and never cached, so a manager that appears or is destroyed between two
 * calls is accounted for.
 */
#include "game/frontend/FrontendAds.h"

#include <string>

#include "game/core/Advertising.h"

namespace hp {
namespace {

Advertising* ads() { return Advertising::live.get(); }

} // namespace

void FrontendAds::showBanner(std::string_view position) {
    if (Advertising* a = ads()) a->ShowBannerAt(std::string(position));
}

void FrontendAds::hideBanner() {
    if (Advertising* a = ads()) a->HideBanner();
}

void FrontendAds::showInterstitial() {
    if (Advertising* a = ads()) a->ShowInterstitial();
}

void FrontendAds::showRewardedAd() {
    if (Advertising* a = ads()) a->ShowRewardedAd();
}

} // namespace hp
