/*
 * Runs the panel of a won level. start adds up the coins, saves the unlock, the coins and the best
 * stars in one transaction, and then starts init. From there each stage starts the next: the stars
 * one by one, the count of the level's coins, the count of the total, and last the buttons. These
 * stages only display, so cutting them short loses nothing saved. Clicks on the buttons are looked
 * up by name in a table of handlers that change the scene.
 */
#include "game/hud/levelCompleteScript.h"

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/audio/AudioSource.h"
#include "game/core/ChosenLevel.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudSounds.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace hp {
namespace {

void effect(Sounds s) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(s);
}

void show(const Ref<GameObject>& go) {
    if (go) go->setActive(true);
}

void showNumber(const Ref<Text>& label, int v) {
    if (label) label->setText(std::to_string(v));
}

constexpr int kLastUnlock = 8; // finishing level 9 or 10 unlocks nothing further

} // namespace

const ClassInfo& levelCompleteScript::staticClass() {
    using L = levelCompleteScript;
    static const ClassInfo info = ClassBuilder<L>("levelCompleteScript")
                                      .field("bugal", &L::bugal)
                                      .field("stars", &L::stars)
                                      .field("scoreText", &L::scoreText)
                                      .field("totalScoreText", &L::totalScoreText)
                                      .field("bonusText", &L::bonusText)
                                      .field("levelCompleteBtn", &L::levelCompleteBtn)
                                      .field("levelUpPopUp", &L::levelUpPopUp)
                                      .field("levelScore", &L::levelScore)
                                      .field("rewardsPoints", &L::rewardsPoints)
                                      .method("init", &L::init)
                                      .method("calculateScore", &L::calculateScore)
                                      .method("ingameScoreDisplay", &L::ingameScoreDisplay)
                                      .method("totalScoreDisplay", &L::totalScoreDisplay)
                                      .method("showBtns", &L::showBtns)
                                      .method("OnButtonClick", &L::OnButtonClick);
    return info;
}

// A medal is worth 100 coins, so no medal or one gives 1 star, two give 2 and three give 3. The
// result is never 0, and init relies on that when it uses the count minus one as an index.
int levelCompleteScript::starsFor(int coins) { return coins <= 100 ? 1 : coins <= 200 ? 2 : 3; }

// Level 3 gives "LevelStars3". Saved records are found by this exact text, so changing it would
// lose sight of the old ones.
std::string levelCompleteScript::starsKey(int level) { return "LevelStars" + std::to_string(level); }

void levelCompleteScript::awake() { instance = this; }

void levelCompleteScript::start() {
    const int level = ChosenLevel::number;
    log().info("IndexNO in start= {}", level);
    HudSounds::neutralThrottle();
    if (IngameUiManager* hud = IngameUiManager::instance.get()) {
        // The total must be set before the amount to save is read from it further down, and before
        // the second count uses it as its end value.
        hud->total_coins = hud->coins + hud->bonus_coins;
        showNumber(bonusText, hud->bonus_coins);
    }
    if (levelUpPopUp)
        Tweens::scaleTo(*levelUpPopUp, {{"scale", glm::vec3(1.0f)}, {"delay", 0.5f}, {"speed", 7.0f},
                                        {"easetype", "easeOutElastic"}});
    // The unlock and the level's coins are one commit, made as the panel opens: a crash during
    // the count-up keeps both, and a second running copy's coins are added to, not overwritten.
    const int earned = IngameUiManager::instance ? IngameUiManager::instance->total_coins : 0;
    // TotalCoins is a string used as the name of the store entry, not an amount. When it is empty,
    // the coins are not added to the store.
    const std::string purse = GameManager::instance ? GameManager::instance->TotalCoins : std::string();
    // The level grid shows the best run's stars; a poorer run keeps the better record.
    const int stars = starsFor(IngameUiManager::instance ? IngameUiManager::instance->coins : 0);
    // The key is built from the level number read at the top of start, before NEXT can raise that
    // number.
    const std::string best = starsKey(level);
    GameStore::transact([&](Prefs::Change& c) {
        const int unlocked = c.getInt("TotalLevelUnlocked");
        // The stored number only rises. With 3 stored, finishing level 5 writes 5; with 7 stored,
        // replaying level 5 leaves 7. Level 9 fails the second test and writes nothing.
        if (unlocked <= level && level <= kLastUnlock) c.setInt("TotalLevelUnlocked", level);
        if (!purse.empty()) c.addInt(purse, earned);
        // Only a strictly better run is written: with 2 stars stored, a run of 1 or 2 changes
        // nothing. Level 0 keeps no record.
        if (level >= 1 && c.getInt(best) < stars) c.setInt(best, stars);
        return true;
    });
    startSequence("init");
    effect(Sounds::LCSOUND);
}

// Shows the earned stars and then starts the count. With three stars they appear at 1.0, 1.5 and
// 2.0 s, and calculateScore runs at 3.0 s.
Sequence levelCompleteScript::init() {
    co_await waitSeconds(1.0f);
    IngameUiManager* hud = IngameUiManager::instance.get();
    const int earned = starsFor(hud ? hud->coins : 0);
    static constexpr std::array<const char*, 3> kLines{"Only one star: ", "Two Star: ", "Three Star: "};
    for (int i = 0; i < earned; ++i) {
        // The pause comes before each star but the first, so no extra half second follows the last
        // one.
        if (i > 0) co_await waitSeconds(0.5f);
        show(stars[static_cast<std::size_t>(i)]);
    }
    log().info("{}", kLines[static_cast<std::size_t>(earned - 1)]);
    co_await waitSeconds(1.0f);
    calculateScore();
}

void levelCompleteScript::calculateScore() {
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud) return;
    // The tween reports each value to ingameScoreDisplay by its registered name, so renaming that
    // method means changing this string and the entry in staticClass too.
    Tweens::valueTo(gameObject(), {{"from", 0}, {"to", hud->coins}, {"time", 2.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "ingameScoreDisplay"}});
}

void levelCompleteScript::ingameScoreDisplay(int value) {
    showNumber(scoreText, value);
    effect(Sounds::BUGAL);
    IngameUiManager* hud = IngameUiManager::instance.get();
    // The total starts counting once this count shows its final value. An easeOutQuad count slows
    // toward its end and can report the same last number in several updates, so the flag lets only
    // the first of them start the second tween.
    if (!hud || value != hud->coins || totalStarted_) return;
    totalStarted_ = true;
    Tweens::valueTo(gameObject(), {{"from", 0}, {"to", hud->total_coins}, {"time", 2.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "totalScoreDisplay"}});
}

void levelCompleteScript::totalScoreDisplay(int value) {
    showNumber(totalScoreText, value);
    effect(Sounds::BUGAL);
    IngameUiManager* hud = IngameUiManager::instance.get();
    // The buttons wait for the number itself, not for a timer: with 200 coins and a bonus of 50
    // they appear when the count shows 250.
    if (hud && value == hud->total_coins) showBtns();
}

void levelCompleteScript::showBtns() {
    log().info("inside Coins");
    for (const Ref<GameObject>& btn : levelCompleteBtn)
        if (btn)
            Tweens::scaleTo(*btn, {{"scale", glm::vec3(1.0f)}, {"delay", 0.0f}, {"speed", 3.0f},
                                   {"easetype", "easeOutElastic"}});
}

void levelCompleteScript::OnButtonClick(std::string name) {
    using Handler = void (*)(levelCompleteScript&);
    struct Entry {
        std::string_view name;
        Handler run;
    };
    static constexpr std::array<Entry, 3> kButtons{{
        {"HOME",
         [](levelCompleteScript& l) {
             HudSounds::interstitial();
             HudSounds::musicVolume(0.35f);
             l.engine().scenes().load("Menu");
         }},
        {"RETRY",
         [](levelCompleteScript& l) {
             HudSounds::interstitial();
             l.engine().scenes().reload();
             if (SoundManager* sm = SoundManager::instance.get(); sm && sm->SeaSound) sm->SeaSound->setMute(false);
             // The sound manager outlives the level, so the sea turned down above would stay silent.
             if (HudSounds::musicOn()) HudSounds::seaVolume(1.0f);
         }},
        {"NEXT",
         [](levelCompleteScript& l) {
             // The number is raised before the scene name is built from it, so finishing level 3
             // leads to "Level4". The test stops it from going past 12.
             if (ChosenLevel::number <= 11) ++ChosenLevel::number;
             HudSounds::interstitial();
             log().info("IndexNO after next= {}", ChosenLevel::number);
             SceneManager& scenes = l.engine().scenes();
             const std::string next = "Level" + std::to_string(ChosenLevel::number);
             // A negative index means that no scene of that name is in the build.
             if (scenes.buildIndexOf(next) < 0) {
                 // After the last level there is no next one: home rather than an empty scene.
                 HudSounds::musicVolume(0.35f);
                 scenes.load("Menu");
                 return;
             }
             scenes.load(next);
             // Reached only when a next level was found; on the way to the menu the music volume
             // is set instead.
             if (HudSounds::musicOn()) HudSounds::seaVolume(1.0f);
         }},
    }};
    // Names are compared exactly, including letter case, and one that is not in the table does
    // nothing.
    for (const Entry& e : kButtons)
        if (e.name == name) return e.run(*this);
}

} // namespace hp
