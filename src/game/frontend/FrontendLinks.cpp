#include "game/frontend/FrontendLinks.h"

#include "game/frontend/FrontendAds.h"
#include "game/frontend/MenuUi.h"
#include "platform/runtime/Engine.h"
#include "game/ship/SceneLinks.h"

namespace hp {

void FrontendLinks::showBanner(Engine& engine, std::string_view position) {
    if (bannerHook) {
        bannerHook(position);
        return;
    }
    FrontendAds::showBanner(engine, position);
}

void FrontendLinks::refreshCoinLabel(Engine& engine) {
    if (callOnManager(engine, "UpgradeScript", "UpdateCoin")) return;
    if (auto* menu = static_cast<MenuUi*>(findComponentOfClass(engine, "MenuUi"))) menu->showCoins();
}

} // namespace hp
