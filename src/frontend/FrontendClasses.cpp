#include "frontend/FrontendClasses.h"

#include <charconv>

#include "frontend/LevelSelectionScript.h"
#include "frontend/PopUpPanel.h"
#include "frontend/ScreenFade.h"
#include "frontend/UpgradeScript.h"
#include "frontend/upgradeCameraScript.h"
#include "core/GameEnums.h"
#include "hud/HudLinks.h"
#include "runtime/Reflect.h"
#include "store/GameStore.h"

namespace hp {

void registerFrontendClasses() {
    HudLinks::levelIndexNo = &LevelSelectionScript::levelIndexNo;
    ClassRegistry::add(LevelSelectionScript::staticClass());
    ClassRegistry::add(UpgradeScript::staticClass());
    ClassRegistry::add(upgradeCameraScript::staticClass());
    ClassRegistry::add(ScreenFade::staticClass());
    ClassRegistry::add(PopUpPanel::staticClass());
}

void chooseLevelForScene(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return;
    int n = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    if (auto [p, ec] = std::from_chars(first, last, n); ec == std::errc() && p == last && n >= 1)
        LevelSelectionScript::levelIndexNo = n;
}

void applyMenuDefaults() {
    if (GameStore::hasKey(GameEnums::FirstRun)) return;
    GameStore::setInt(GameEnums::Control, 0);
    GameStore::setInt(GameEnums::TotalLevelUnlocked, 0);
    GameStore::setInt(GameEnums::LevelSelected, 1);
    GameStore::setInt(GameEnums::Music, 1);
    GameStore::setInt(GameEnums::FirstRun, 1);
}

} // namespace hp
