/*
 * Registers the menu and loading screen classes, and prepares the state that the menus would
 * otherwise leave behind: the chosen level and the first-run settings. The level number lives in
 * LevelSelectionScript::levelIndexNo, which the HUD reaches through a pointer, while the settings
 * go to GameStore.
 */
#include "frontend/FrontendClasses.h"

#include <charconv>

#include "frontend/BackButton.h"
#include "frontend/LevelSelectionScript.h"
#include "frontend/LoadingRotate.h"
#include "frontend/LoadingScript.h"
#include "frontend/MenuUi.h"
#include "frontend/PopUpPanel.h"
#include "frontend/ScaleEffectHandler.h"
#include "frontend/ScreenFade.h"
#include "frontend/SettingsScreen.h"
#include "frontend/ShareAndRate.h"
#include "frontend/SharePopUpAnimation.h"
#include "frontend/SplashScript.h"
#include "frontend/SubtitleText.h"
#include "frontend/UpgradeScript.h"
#include "frontend/VersionLabel.h"
#include "frontend/loadingWheel.h"
#include "frontend/upgradeCameraScript.h"
#include "core/GameEnums.h"
#include "hud/HudLinks.h"
#include "runtime/Reflect.h"
#include "store/GameStore.h"

namespace hp {

void registerFrontendClasses() {
    // The address of a static member stays valid for the whole run, and readers see later changes
    // to the level.
    HudLinks::levelIndexNo = &LevelSelectionScript::levelIndexNo;
    ClassRegistry::add(MenuUi::staticClass());
    ClassRegistry::add(BackButton::staticClass());
    ClassRegistry::add(SplashScript::staticClass());
    ClassRegistry::add(LoadingScript::staticClass());
    ClassRegistry::add(loadingWheel::staticClass());
    ClassRegistry::add(LoadingRotate::staticClass());
    ClassRegistry::add(SharePopUpAnimation::staticClass());
    ClassRegistry::add(ScaleEffectHandler::staticClass());
    ClassRegistry::add(ShareAndRate::staticClass());
    ClassRegistry::add(LevelSelectionScript::staticClass());
    ClassRegistry::add(UpgradeScript::staticClass());
    ClassRegistry::add(upgradeCameraScript::staticClass());
    ClassRegistry::add(ScreenFade::staticClass());
    ClassRegistry::add(PopUpPanel::staticClass());
    ClassRegistry::add(SettingsScreen::staticClass());
    ClassRegistry::add(SubtitleText::staticClass());
    ClassRegistry::add(VersionLabel::staticClass());
}

void chooseLevelForScene(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    // A bare "Level" has no number and stops here too, so the parse below has at least one
    // character.
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return;
    int n = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    // The whole rest must be a number of 1 or more: "Level12" gives 12, while "Level0", "Level3b"
    // and a number too large for int leave the earlier choice alone.
    if (auto [p, ec] = std::from_chars(first, last, n); ec == std::errc() && p == last && n >= 1)
        LevelSelectionScript::levelIndexNo = n;
}

void applyMenuDefaults() {
    // The key's presence counts, not its value, so settings the player has changed survive later
    // starts.
    if (GameStore::hasKey(GameEnums::FirstRun)) return;
    GameStore::setInt(GameEnums::Control, 0);
    GameStore::setInt(GameEnums::TotalLevelUnlocked, 0);
    GameStore::setInt(GameEnums::LevelSelected, 1);
    GameStore::setInt(GameEnums::Music, 1);
    // Written last: if a run ends before this line, the next start writes the defaults again.
    GameStore::setInt(GameEnums::FirstRun, 1);
}

} // namespace hp
