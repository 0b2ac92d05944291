/*
 * Routes banner and coin label requests from the front end to whichever handler is there.
 */
#include "frontend/FrontendLinks.h"

#include "frontend/FrontendAds.h"
#include "frontend/MenuUi.h"
#include "runtime/Engine.h"
#include "ship/SceneLinks.h"

namespace hp {

void FrontendLinks::showBanner(Engine& engine, std::string_view position) {
    // An installed hook replaces the default banner path entirely.
    if (bannerHook) {
        bannerHook(position);
        return;
    }
    FrontendAds::showBanner(engine, position);
}

void FrontendLinks::refreshCoinLabel(Engine& engine) {
    // The menu's label is the fallback.
    if (callOnManager(engine, "UpgradeScript", "UpdateCoin")) return;
    if (auto* menu = static_cast<MenuUi*>(findComponentOfClass(engine, "MenuUi"))) menu->showCoins();
}

} // namespace hp
