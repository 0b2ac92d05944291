/*
 * Prepares the front end: it registers the component classes, derives the chosen level from a
 * scene's name and stores the menu's first-run settings. The three functions are independent of
 * each other and share no local state; their results go to the class registry, to
 * LevelSelectionScript::levelIndexNo and to the store.
 */
#include "game/frontend/FrontendClasses.h"

#include <charconv>

#include "game/frontend/BackButton.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/LoadingRotate.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MenuUi.h"
#include "game/frontend/PopUpPanel.h"
#include "game/frontend/ScaleEffectHandler.h"
#include "game/frontend/ScreenFade.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/ShareAndRate.h"
#include "game/frontend/SharePopUpAnimation.h"
#include "game/frontend/SplashScript.h"
#include "game/frontend/SubtitleText.h"
#include "game/frontend/UpgradeScript.h"
#include "game/frontend/VersionLabel.h"
#include "game/frontend/loadingWheel.h"
#include "game/frontend/upgradeCameraScript.h"
#include "game/core/GameEnums.h"
#include "platform/runtime/Reflect.h"
#include "platform/store/GameStore.h"

namespace hp {

void registerFrontendClasses() {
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

// Accepts only "Level" followed by a whole number of at least 1 and otherwise leaves the earlier
// choice as it was. "Level12" chooses 12; "Level" is too short, "Level0" is below 1, and "Level3b"
// stops parsing before the end.
void chooseLevelForScene(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return;
    int n = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    // All three tests are needed: ec rejects text without leading digits and numbers too large for
    // int, p == last rejects trailing characters, and n >= 1 rejects zero and negatives.
    if (auto [p, ec] = std::from_chars(first, last, n); ec == std::errc() && p == last && n >= 1)
        LevelSelectionScript::levelIndexNo = n;
}

void applyMenuDefaults() {
    if (GameStore::hasKey(GameEnums::FirstRun)) return;
    GameStore::setInt(GameEnums::Control, 0);
    GameStore::setInt(GameEnums::TotalLevelUnlocked, 0);
    GameStore::setInt(GameEnums::LevelSelected, 1);
    // SoundManager plays most effects only when this is exactly 1, so a first run starts with them
    // audible.
    GameStore::setInt(GameEnums::Music, 1);
    // Written last, so that a run that ends partway through leaves the mark unset and the next
    // call writes every default again.
    GameStore::setInt(GameEnums::FirstRun, 1);
}

} // namespace hp
