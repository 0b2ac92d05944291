/*
 * Shows the banner on enable and hides it on disable, looking up the live AdsLovingManager each
 * time; with none live, either call does nothing.
 */
#include "game/ads/BannerController.h"

#include "game/ads/AdsLovingManager.h"

namespace hp {

const ClassInfo& BannerController::staticClass() {
    static const ClassInfo info = ClassBuilder<BannerController>("BannerController");
    return info;
}

void BannerController::onEnable() {
    if (AdsLovingManager* ads = AdsLovingManager::instance.get())
        ads->ShowBanner(BannerPosition::BottomCenter);
}

void BannerController::onDisable() {
    if (AdsLovingManager* ads = AdsLovingManager::instance.get()) ads->HideBanner();
}

} // namespace hp
