/*
 * Registers the advertising classes and gives the HUD a way to ask for an interstitial through a
 * function in HudLinks.
 */
#include "ads/AdsClasses.h"

#include "ads/AdsLovingManager.h"
#include "ads/AssetDownloader.h"
#include "ads/BannerController.h"
#include "ads/DownloadOtherGameScript.h"
#include "ads/ReadXML.h"
#include "ads/StaticAds.h"
#include "hud/HudLinks.h"

namespace hp {

void registerAdsClasses() {
    ClassRegistry::add(AdsLovingManager::staticClass());
    ClassRegistry::add(BannerController::staticClass());
    ClassRegistry::add(StaticAds::staticClass());
    ClassRegistry::add(ReadXML::staticClass());
    ClassRegistry::add(DownloadOtherGameScript::staticClass());
    ClassRegistry::add(AssetDownloader::staticClass());
    // Looks the manager up at call time, so the link can be set before one exists; until then a
    // request does nothing.
    HudLinks::showInterstitial = [] {
        if (AdsLovingManager* ads = AdsLovingManager::instance.get()) ads->ShowInterstitial();
    };
}

} // namespace hp
