/*
 * Shows or hides the bottom-centre banner at start as two scene flags say, and registers both
 * actions so they can be called by name. Without a live AdsLovingManager they do nothing.
 */
#include "game/ads/StaticAds.h"

#include "game/ads/AdsLovingManager.h"

namespace hp {

const ClassInfo& StaticAds::staticClass() {
    static const ClassInfo info = ClassBuilder<StaticAds>("StaticAds")
                                      .field("showOnStart", &StaticAds::showOnStart)
                                      .field("hideOnStart", &StaticAds::hideOnStart)
                                      .method("ShowBanner", &StaticAds::ShowBanner)
                                      .method("HideBanner", &StaticAds::HideBanner);
    return info;
}

void StaticAds::start() {
    if (showOnStart) ShowBanner();
    // Runs second, so with both flags set the hide request is the last one made.
    if (hideOnStart) HideBanner();
}

void StaticAds::ShowBanner() {
    if (AdsLovingManager* ads = AdsLovingManager::instance.get())
        ads->ShowBanner(BannerPosition::BottomCenter);
}

void StaticAds::HideBanner() {
    if (AdsLovingManager* ads = AdsLovingManager::instance.get()) ads->HideBanner();
}

} // namespace hp
