/*
 * Makes the advertising and cross-promotion components known by name to the class registry. It
 * needs to run before loading a scene that uses one of them, and registerGameClasses() calls it.
 */
#include "game/ads/AdsClasses.h"

#include "game/ads/AdsLovingManager.h"
#include "game/ads/AssetDownloader.h"
#include "game/ads/BannerController.h"
#include "game/ads/DownloadOtherGameScript.h"
#include "game/ads/ReadXML.h"
#include "game/ads/StaticAds.h"

namespace hp {

void registerAdsClasses() {
    ClassRegistry::add(AdsLovingManager::staticClass());
    ClassRegistry::add(BannerController::staticClass());
    ClassRegistry::add(StaticAds::staticClass());
    ClassRegistry::add(ReadXML::staticClass());
    ClassRegistry::add(DownloadOtherGameScript::staticClass());
    ClassRegistry::add(AssetDownloader::staticClass());
}

} // namespace hp
