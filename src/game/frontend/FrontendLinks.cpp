/*
 * Sends the banner request to the test hook when one is set, and the coin refresh to ship
 * selection before the menu, so only one label is updated.
 */
#include "game/frontend/FrontendLinks.h"

#include "game/frontend/FrontendAds.h"
#include "game/frontend/MenuUi.h"
#include "game/frontend/UpgradeScript.h"

namespace hp {

void FrontendLinks::showBanner(std::string_view position) {
    if (bannerHook) {
        bannerHook(position);
        return;
    }
    FrontendAds::showBanner(position);
}

void FrontendLinks::refreshCoinLabel() {
    if (UpgradeScript* upgrade = UpgradeScript::instance.get()) {
        upgrade->UpdateCoin();
        return;
    }
    if (MenuUi* menu = MenuUi::instance.get()) menu->showCoins();
}

} // namespace hp
