/*
 * Runs the level selection screen from stored progress: start places lock covers, stars and best
 * runs, and buttons then arrive by name in buttoClick. Choosing a level takes two separate calls:
 * ProcessLevel records the number for play, while buttoClick with a level name only opens its
 * description. "nextBtn" checks the recorded number against the stored unlock count before it
 * leaves for the loading screen. Both ways out set leaving_, which stops the back key until the
 * scene has changed.
 */
#include "game/frontend/LevelSelectionScript.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "game/core/BestRunKeys.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/frontend/FrontendAds.h"
#include "game/frontend/FrontendSteps.h"
#include "game/hud/levelCompleteScript.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace hp {
namespace {

constexpr int kLevels = 10;
constexpr std::array<std::string_view, kLevels> kNumberWords{"one", "two",   "three", "four", "five",
                                                             "six", "seven", "eight", "nine", "ten"};

// "level1".."level10" to 1..10; 0 for any other name.
int levelOfButton(std::string_view name) {
    // The prefix test comes first, so the later substr starts inside the name or at its end and
    // cannot throw. A name shorter than the prefix simply fails the comparison.
    constexpr std::string_view prefix = "level";
    if (name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    // Comparing with the number's own text accepts exact spellings only: "level10" leaves "10" and
    // gives 10, while "level01", "level11" and "level3x" all give 0.
    for (int n = 1; n <= kLevels; ++n)
        if (digits == std::to_string(n)) return n;
    return 0;
}

} // namespace

const ClassInfo& LevelSelectionScript::staticClass() {
    using L = LevelSelectionScript;
    // Built on the first call and shared by every later one. levelIndexNo is absent because it is
    // class-wide, not a field of one object.
    static const ClassInfo info = ClassBuilder<L>("LevelSelectionScript")
                                      .field("levelSelectionUI", &L::levelSelectionUI)
                                      .field("levelNo", &L::levelNo)
                                      .field("levelInfoText", &L::levelInfoText)
                                      .field("levelTab", &L::levelTab)
                                      .field("activeLevel", &L::activeLevel)
                                      .field("coin_text", &L::coin_text)
                                      .field("PlayButton", &L::PlayButton)
                                      .field("LevelPopup", &L::LevelPopup)
                                      .field("ComingSoon", &L::ComingSoon)
                                      .field("LevelLockedPopup", &L::LevelLockedPopup)
                                      .field("numver", &L::numver)
                                      .method("ProcessLevel", &L::ProcessLevel)
                                      .method("buttoClick", &L::buttoClick)
                                      .method("CheckForLevelUnlock", &L::CheckForLevelUnlock)
                                      .method("showInfoText", &L::showInfoText)
                                      .method("showLevelInfoDummyText", &L::showLevelInfoDummyText);
    return info;
}

bool LevelSelectionScript::isUnlocked(int level, int storedUnlocked) {
    // The store is not validated: a negative count would lock even level 1, and a huge one must
    // not overflow when one is added.
    const int u = std::clamp(storedUnlocked, 0, kLevels);
    // A stored 2 opens levels 1 to 3. A stored -5 counts as 0 and opens level 1; a stored 10 gives
    // 11, so all ten are open.
    return level <= u + 1;
}

void LevelSelectionScript::start() {
    const int unlocked = GameStore::getInt(GameEnums::TotalLevelUnlocked);
    log().info("totallevelunlock={}", unlocked);
    Tweens::valueTo(gameObject(), {{"from", 1.0f}, {"to", 0.0f}, {"time", 3.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "loaderFilling"}});
    // Covers and stars are set once here, from the values stored at this moment; nothing in this
    // class refreshes them later.
    CheckForLevelUnlock();
    showStars();
    if (SoundManager* sm = SoundManager::instance.get()) sm->CheckMusicStatus();
    // Without a game manager the label keeps the text it already had.
    if (GameManager::instance) FrontendSteps::showCoins(coin_text);
    FrontendAds::showBanner(FrontendAds::kTopRight);
}

void LevelSelectionScript::update() {
    // The lookups come before the early return, so the three references are renewed even in frames
    // where no key is pressed.
    LevelPopup = engine().find("LevelSelectPoup");
    ComingSoon = engine().find("ComingSoonPopup");
    LevelLockedPopup = engine().find("LevelLocked");
    if (leaving_ || !Input::getKeyDown(Key::Escape)) return;
    // One press closes at most one panel: the description first, then the locked notice, then the
    // coming-soon notice. Only with all three closed does the key leave the screen.
    if (FrontendSteps::panelOpen(LevelPopup.get())) {
        // The shade is a separate object from the panel, so closing the panel alone would leave it
        // showing.
        FrontendSteps::setActive(levelSelectionUI[2], false);
        FrontendSteps::closePanel(LevelPopup.get());
    } else if (FrontendSteps::panelOpen(LevelLockedPopup.get())) {
        FrontendSteps::closePanel(LevelLockedPopup.get());
    } else if (FrontendSteps::panelOpen(ComingSoon.get())) {
        FrontendSteps::closePanel(ComingSoon.get());
    } else {
        // Takes the button's own path, so key and button leave in the same way, with the banner
        // hidden and leaving_ set.
        buttoClick("BackBtn");
    }
}

// Sets the level in both places that hold it. The number is not checked here; "nextBtn" refuses
// one outside 1 to 10 or still locked.
void LevelSelectionScript::ProcessLevel(int level) { GameEnums::currentLevel = levelIndexNo = level; }

void LevelSelectionScript::buttoClick(std::string btnName) {
    FrontendAds::hideBanner();
    // A level name shows the description and does not touch levelIndexNo, so ProcessLevel must
    // also be called for the level to be playable.
    if (const int n = levelOfButton(btnName); n > 0) {
        FrontendSteps::setActive(PlayButton, true);
        FrontendSteps::setActive(levelSelectionUI[2], true);
        FrontendSteps::setActive(levelSelectionUI[1], true);
        // The words are indexed from zero: "level4" gives n = 4 and logs entry 3, "four".
        log().info("{}", kNumberWords[static_cast<std::size_t>(n - 1)]);
        numver = n;
        showInfoText(n);
        FrontendSteps::effect(Sounds::BUTTON);
        return;
    }
    using Handler = void (*)(LevelSelectionScript&);
    // A plain function pointer fits because the lambdas capture nothing; the screen is passed in
    // as an argument, which lets the table be constexpr.
    struct Entry {
        std::string_view name;
        Handler run;
    };
    static constexpr std::array<Entry, 3> kButtons{{
        {"nextBtn",
         [](LevelSelectionScript& l) {
             // Only a chosen, open level goes on: level 0 has no scene, and a lock cover that
             // failed to stop its button must not let a locked level start.
             if (levelIndexNo < 1 || levelIndexNo > kLevels ||
                 !isUnlocked(levelIndexNo, GameStore::getInt(GameEnums::TotalLevelUnlocked))) {
                 log().info("no open level chosen: {}", levelIndexNo);
                 return;
             }
             log().info("PLay Button");
             // Set before the scene change is requested: the change is delayed, update keeps
             // running meanwhile, and a back key press in that time would otherwise request a
             // second scene.
             l.leaving_ = true;
             if (SoundManager* sm = SoundManager::instance.get()) sm->muteSound(Sounds::BG);
             FrontendSteps::setActive(l.levelSelectionUI[2], true);
             FrontendSteps::setActive(l.levelSelectionUI[4], true);
             // Stored before the change is requested, so the new state is in place when the next
             // scene loads.
             GameManager::buttonClick = gameSates::ingame;
             FrontendSteps::effect(Sounds::BUTTON);
             FrontendSteps::changeScene(l, "Loading");
         }},
        {"BackBtn",
         [](LevelSelectionScript& l) {
             // Also stops the back key from running this handler again while the delayed change is
             // pending.
             l.leaving_ = true;
             FrontendSteps::effect(Sounds::BUTTON);
             FrontendSteps::setActive(l.levelSelectionUI[2], true);
             FrontendSteps::setActive(l.levelSelectionUI[4], true);
             FrontendAds::showInterstitial();
             GameManager::buttonClick = gameSates::menu;
             FrontendSteps::changeScene(l, "ShipSelection");
         }},
        {"infoTextCloseBtn",
         [](LevelSelectionScript& l) {
             FrontendSteps::effect(Sounds::BUTTON);
             FrontendSteps::setActive(l.levelSelectionUI[1], false);
             FrontendSteps::setActive(l.levelSelectionUI[2], false);
             // The description lines are switched off one by one, apart from their panel;
             // showInfoText switches them on again for the next level.
             for (const Ref<Text>& line : l.levelInfoText)
                 if (line) line->gameObject().setActive(false);
         }},
    }};
    // At most one handler runs. A name that is not in the table does nothing more than hide the
    // banner.
    for (const Entry& e : kButtons)
        if (e.name == btnName) return e.run(*this);
}

void LevelSelectionScript::CheckForLevelUnlock() {
    // Tiles are indexed from zero and levels from one, hence i + 1. With 2 stored, the covers of
    // levels 1 to 3 go off and those of 4 to 10 stay on.
    for (int i = 0; i < kLevels; ++i) {
        const int u = GameStore::getInt(GameEnums::TotalLevelUnlocked);
        const auto at = static_cast<std::size_t>(i);
        if (at < levelTab.size()) FrontendSteps::setActive(levelTab[at], !isUnlocked(i + 1, u));
        // The button itself is active for locked levels too; the cover alone marks the lock.
        if (at < activeLevel.size()) FrontendSteps::setActive(activeLevel[at], true);
    }
}

void LevelSelectionScript::showStars() {
    // Visits all ten tiles whether or not the level is open, and skips a slot with no object.
    for (int n = 1; n <= kLevels; ++n) {
        GameObject* tile = activeLevel[static_cast<std::size_t>(n - 1)].get();
        if (!tile) continue;
        // An odd stored value shows as the nearest of none and three.
        const int best = std::clamp(GameStore::getInt(levelCompleteScript::starsKey(n)), 0, 3);
        // A best of 2 lights Star1 and Star2 and darkens Star3. Unlit stars are switched off
        // explicitly, so the state saved in the scene does not matter. A tile without one of these
        // children is passed over.
        for (int k = 1; k <= 3; ++k)
            if (Transform* lit = tile->transform().find("Stars/Star" + std::to_string(k) + "/Lit"))
                lit->gameObject().setActive(k <= best);
        showBestRun(*tile, n);
    }
}

void LevelSelectionScript::showBestRun(GameObject& tile, int level) {
    Transform* label = tile.transform().find("Best");
    if (!label) return;
    const int ms = GameStore::getInt(BestRunKeys::millis(level));
    // A stored time of zero or less counts as no run, just like a missing key.
    const bool kept = GameStore::hasKey(BestRunKeys::millis(level)) && ms > 0;
    label->gameObject().setActive(kept);
    if (!kept) return;
    const int medals = std::max(0, static_cast<int>(GameStore::getInt(BestRunKeys::medals(level))));
    char line[64];
    // 83456 ms gives 1 minute and 23.456 seconds, so with two medals the line reads "BEST 1:23.5
    // 2 MEDALS". The width of four pads short seconds: 5.2 becomes "05.2". The buffer has room for
    // the largest int values.
    std::snprintf(line, sizeof line, "BEST %d:%04.1f  %d MEDAL%s", ms / 60000, (ms % 60000) / 1000.0, medals,
                  medals == 1 ? "" : "S");
    if (auto* text = label->gameObject().getComponent<Text>()) text->setText(line);
}

// Records are indexed by level number with entry 0 unused, so showing level 10 needs eleven
// entries. A number outside the list is logged and gives blank lines.
void LevelSelectionScript::showInfoText(int number) {
    const Levels* record =
        number >= 0 && static_cast<std::size_t>(number) < levelNo.size() ? &levelNo[static_cast<std::size_t>(number)]
                                                                          : nullptr;
    if (!record) log().info("LevelSelectionScript: levelNo: no entry for level {}", number);
    for (std::size_t i = 0; i < levelInfoText.size(); ++i) {
        Text* line = levelInfoText[i].get();
        if (!line) continue;
        line->gameObject().setActive(true);
        // Lines beyond the record's own are set to empty text, so nothing from the level shown
        // before stays behind.
        line->setText(record && i < record->levelInfoText.size() ? record->levelInfoText[i] : std::string());
    }
    FrontendSteps::effect(Sounds::INGAMEPOPUP);
}

// Fills every line with the same notice and needs no record, so it works for a level without a
// description.
void LevelSelectionScript::showLevelInfoDummyText() {
    for (const Ref<Text>& line : levelInfoText) {
        if (!line) continue;
        line->gameObject().setActive(true);
        line->setText("Coming Soon");
    }
    FrontendSteps::effect(Sounds::INGAMEPOPUP);
}

} // namespace hp
