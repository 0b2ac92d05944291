/*
 * Drives a ship selection screen: browsing, buying, unlocking and setting out. truckIndex is the
 * ship on show and the per-ship arrays are read through it, so it must stay in 0..kShips-1. Locks,
 * coins, remaining watch counts and the chosen ship live in the store, and changes that involve
 * coins or locks go through transactions. start restores the last choice and sets up the display;
 * after that, presses arrive by name in onButtonClick, which runs one handler and then refreshes
 * the lock display. update turns the back key into a closed panel or a BackButton press.
 */
#include "game/frontend/UpgradeScript.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/anim/Animator.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/frontend/FrontendAds.h"
#include "game/frontend/FrontendSteps.h"
#include "game/frontend/upgradeCameraScript.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/services/LinkCheck.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hp {
namespace {

// Store mark for the one-time download reward: 1 means it has been paid, and both start and
// showdownloadNowBtn test it.
constexpr std::string_view kDownloadStatus = "downloadNowBtnStatus";
constexpr int kDownloadReward = 3000;
// Reward-video watches still needed per ship, written on the first visit.
constexpr std::array<int, UpgradeScript::kShips> kFirstWatchCounts{0, 3, 5, 7, 9};

// An empty result means no link is configured or no application is running; callers treat both
// alike.
std::string downloadLink() {
    const Application* app = Application::current();
    return app ? app->config().downloadNowLink : std::string();
}

// True only when an application exists, the link is not empty and openURL reports success.
bool openLink(const std::string& link) {
    Application* app = Application::current();
    return app && !link.empty() && app->openURL(link);
}

} // namespace

// The tween, the buttons and other callers that work by name reach methods through these strings,
// so renaming one here breaks its callers without a compile error.
const ClassInfo& UpgradeScript::staticClass() {
    using U = UpgradeScript;
    static const ClassInfo info = ClassBuilder<U>("UpgradeScript")
                                      .field("truckModel", &U::truckModel)
                                      .field("truckIndex", &U::truckIndex)
                                      .field("arrowBtn", &U::arrowBtn)
                                      .field("upgradeUI", &U::upgradeUI)
                                      .field("truckInfo", &U::truckInfo)
                                      .field("truckPriceText", &U::truckPriceText)
                                      .field("totalCoinsText", &U::totalCoinsText)
                                      .field("truckPrice", &U::truckPrice)
                                      .field("NEC", &U::NEC)
                                      .field("fortuneWheel", &U::fortuneWheel)
                                      .field("downloadNowBtn", &U::downloadNowBtn)
                                      .field("rateMeText", &U::rateMeText)
                                      .field("VideoAdBtn", &U::VideoAdBtn)
                                      .field("videoCountOBJ", &U::videoCountOBJ)
                                      .field("videoad_count_text", &U::videoad_count_text)
                                      .field("StorePopUp", &U::StorePopUp)
                                      .field("BuyPopup", &U::BuyPopup)
                                      .method("onButtonClick", &U::onButtonClick)
                                      .method("checkLocks", &U::checkLocks)
                                      .method("GetRewardAd", &U::GetRewardAd)
                                      .method("showdownloadNowBtn", &U::showdownloadNowBtn)
                                      .method("UpdateCoin", &U::UpdateCoin)
                                      .method("loaderFilling", &U::loaderFilling);
    return info;
}

// One key per ship, formed from a prefix and the index: with the fallback prefix, ship 2 gives
// "TruckId2".
std::string UpgradeScript::lockKey(int ship) {
    GameManager* gm = GameManager::instance.get();
    return (gm ? gm->TruckID : std::string("TruckId")) + std::to_string(ship);
}

// Numbered from 1 while ships are numbered from 0: ship 0 uses "Train1_video_count" and ship 4
// uses "Train5_video_count".
std::string UpgradeScript::videoCountKey(int ship) { return "Train" + std::to_string(ship + 1) + "_video_count"; }

// Clamped because the result indexes the per-ship arrays: a stored -1 becomes 0, and a value past
// the last ship becomes kShips - 1.
int UpgradeScript::storedShip() { return std::clamp(GameStore::getInt("TruckID"), 0, kShips - 1); }

// A nonzero value means locked. buy and GetRewardAd unlock a ship by writing 0.
bool UpgradeScript::locked(int ship) const { return GameStore::getInt(lockKey(ship)) != 0; }

void UpgradeScript::start() {
    instance = this;
    // The fade runs from 1 to 0 over three seconds and reaches loaderFilling through its
    // registered name.
    Tweens::valueTo(gameObject(), {{"from", 1.0f}, {"to", 0.0f}, {"time", 3.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "loaderFilling"}});
    if (GameManager::instance) FrontendSteps::showCoins(totalCoinsText);
    if (SoundManager* sm = SoundManager::instance.get()) sm->CheckMusicStatus();
    // Must come before the calls below, since the animation, the info panel, the arrows and
    // checkLocks all depend on truckIndex.
    truckIndex = storedShip();
    animate(truckIndex, "up");
    log().info("{}", truckIndex);
    const auto at = static_cast<std::size_t>(truckIndex);
    FrontendSteps::setActive(truckInfo[at], true);
    FrontendSteps::setActive(truckModel[at], true);
    showArrows();
    if (const Application* app = Application::current(); app && !app->config().ratemeText.empty() && rateMeText)
        rateMeText->setText(app->config().ratemeText);
    // Without a link there is nothing to follow, so the reward is not offered.
    if (downloadNowBtn && (GameStore::getInt(kDownloadStatus) == 1 || downloadLink().empty()))
        downloadNowBtn->gameObject().setActive(false);
    // The presence of "RateDone" marks that the counts were written. Without this test each visit
    // would refill them and undo the watches already counted; on the first visit ship 1 gets 3 and
    // ship 2 gets 5.
    if (!GameStore::hasKey("RateDone")) {
        GameStore::setInt("RateDone", 0);
        for (int i = 0; i < kShips; ++i)
            GameStore::setInt(videoCountKey(i), kFirstWatchCounts[static_cast<std::size_t>(i)]);
    }
    // Comes last, when the index and the stored values it reads are settled.
    checkLocks();
}

void UpgradeScript::update() {
    // Looked up by name on each update and before the early return, so the field follows a panel
    // that appears or goes away while the screen runs.
    BuyPopup = engine().find("BuyPanel");
    // Once a handler has set leaving_, further back presses are ignored, so a second scene change
    // is not started from here.
    if (leaving_ || !Input::getKeyDown(Key::Escape)) return;
    if (FrontendSteps::panelOpen(BuyPopup.get()))
        FrontendSteps::closePanel(BuyPopup.get());
    else
        onButtonClick("BackButton");
}

// Looks the name up in a fixed table and runs the first match. The handlers are captureless
// lambdas that take the screen as a parameter, which lets them be plain function pointers in a
// constexpr array.
void UpgradeScript::onButtonClick(std::string btnName) {
    using Handler = void (*)(UpgradeScript&);
    struct Entry {
        std::string_view name;
        Handler run;
    };
    static constexpr std::array<Entry, 7> kButtons{{
        {"playBtn",
         [](UpgradeScript& u) {
             // Only an owned ship may sail: a locked one would reach the levels unpaid.
             if (u.locked(u.truckIndex)) {
                 FrontendSteps::effect(Sounds::NEC);
                 return;
             }
             // Set before the scene change is requested, so the back key has no effect during the
             // handover.
             u.leaving_ = true;
             FrontendSteps::setActive(u.upgradeUI[3], true);
             FrontendSteps::setActive(u.upgradeUI[4], true);
             // Remembers the ship for the next screen and for storedShip on a later visit. Only
             // this handler and buy store the selection; browsing with the arrows does not.
             GameStore::setInt("TruckID", u.truckIndex);
             FrontendSteps::changeScene(u, "LevelSelection");
         }},
        {"rightArrow", [](UpgradeScript& u) { u.step(+1); }},
        {"leftArrow", [](UpgradeScript& u) { u.step(-1); }},
        {"BackButton",
         [](UpgradeScript& u) {
             u.leaving_ = true;
             FrontendSteps::setActive(u.upgradeUI[3], true);
             FrontendSteps::setActive(u.upgradeUI[4], true);
             FrontendAds::showInterstitial();
             FrontendSteps::changeScene(u, "Menu");
         }},
        {"buyBtn", [](UpgradeScript& u) { u.buy(); }},
        {"RewardWatch",
         [](UpgradeScript& u) {
             FrontendAds::showRewardedAd();
             u.GetRewardAd();
         }},
        {"downloadOtherGame",
         [](UpgradeScript&) {
             log().info("download now pressed");
             openLink(downloadLink());
         }},
    }};
    for (const Entry& e : kButtons)
        if (e.name == btnName) {
            e.run(*this);
            break;
        }
    // Runs after unknown names too. Stepping changes which ship is on show and buying changes its
    // lock, so the price and buttons are worked out again here instead of in those handlers.
    checkLocks();
}

// Moves the selection by one ship. At index 0 a step of -1 gives -1, which fails the range test:
// the sound still plays, but the ship, panel and camera stay as they are.
void UpgradeScript::step(int by) {
    FrontendSteps::effect(Sounds::POPUP);
    const int next = truckIndex + by;
    if (next >= 0 && next < kShips) {
        // The old ship's panel and animation must be handled before truckIndex changes, because
        // both are found through it.
        FrontendSteps::setActive(truckInfo[static_cast<std::size_t>(truckIndex)], false);
        animate(truckIndex, "down");
        truckIndex = next;
        animate(truckIndex, "up");
        // The camera's index moves by the same amount and only for an accepted step, so a refused
        // one does not shift it away from the ship.
        if (upgradeCameraScript* cam = upgradeCameraScript::instance.get()) cam->camIndex += by;
        FrontendSteps::setActive(truckInfo[static_cast<std::size_t>(truckIndex)], true);
    }
    showArrows();
}

// Each arrow is hidden at the end it would step past: the left one at ship 0, the right one at the
// last ship.
void UpgradeScript::showArrows() {
    FrontendSteps::setActive(arrowBtn[0], truckIndex != 0);
    FrontendSteps::setActive(arrowBtn[1], truckIndex != kShips - 1);
}

// Plays a named animator state on one ship's model. The index must be valid; an unassigned model
// or one without an animator is skipped.
void UpgradeScript::animate(int ship, const char* state) {
    const Ref<GameObject>& model = truckModel[static_cast<std::size_t>(ship)];
    if (!model) return;
    if (Animator* a = model->getComponent<Animator>()) a->play(state);
}

// Buys the ship on show. Ownership and price are tested first, then the transaction checks the
// lock and purse again, since the store may have changed since the screen last read it.
void UpgradeScript::buy() {
    const int p = truckPrice[static_cast<std::size_t>(truckIndex)];
    // An owned ship is not sold twice, and a negative price would pay the player for a ship.
    if (!locked(truckIndex)) return;
    if (p < 0) {
        log().error("UpgradeScript: truckPrice[{}]: negative price {}", truckIndex, p);
        return;
    }
    const std::string& purse = FrontendSteps::coinKey();
    // Payment, unlock and selection commit together, from the purse as it is on disk now.
    bool tooPoor = false;
    // The lambda's result decides the commit: true stores all three writes, false stores none.
    // tooPoor is set on the side so that a lack of coins can be told from the other refusals.
    const bool bought = GameStore::transact([&](Prefs::Change& c) {
        if (c.getInt(lockKey(truckIndex)) == 0) return false; // bought by another copy meanwhile
        const int coins = c.getInt(purse);
        // Sets the flag and returns false in one expression. Having exactly the price is enough:
        // with p at 3000, 3000 coins pass and 2999 do not.
        if (coins < p) return !(tooPoor = true);
        // With 5000 coins and a price of 3000, the purse becomes 2000 in the same commit that
        // writes 0 to the lock.
        c.setInt(purse, coins - p);
        c.setInt(lockKey(truckIndex), 0);
        c.setInt("TruckID", truckIndex);
        return true;
    });
    // Tested before bought, which is false in this case as well; the other way round, the player
    // would get no sound and no store pop-up.
    if (tooPoor) {
        FrontendSteps::effect(Sounds::NEC);
        FrontendSteps::setActive(StorePopUp, true);
        return;
    }
    if (!bought) return; // logged by the store; nothing was paid
    FrontendSteps::effect(Sounds::BUY);
    FrontendSteps::showCoins(totalCoinsText);
}

// Shows the lock state of the current ship: element 2 with the price when locked, element 1 with a
// word when owned. One is hidden before the other is shown, so the two are not left on together.
void UpgradeScript::checkLocks() {
    const auto at = static_cast<std::size_t>(truckIndex);
    if (locked(truckIndex)) {
        if (truckPriceText) truckPriceText->setText(std::to_string(truckPrice[at]));
        FrontendSteps::setActive(upgradeUI[1], false);
        FrontendSteps::setActive(upgradeUI[2], true);
    } else {
        FrontendSteps::setActive(upgradeUI[2], false);
        FrontendSteps::setActive(upgradeUI[1], true);
        // Ship 0 reads "Free" and the other owned ships "Select"; a locked ship shows its number
        // from truckPrice instead.
        if (truckPriceText) truckPriceText->setText(truckIndex == 0 ? "Free" : "Select");
    }
}

// Takes one off the current ship's count and unlocks the ship when none are left. From 3, the
// calls leave 2, 1 and 0, and the third writes the lock to 0 in the same commit as the count.
void UpgradeScript::GetRewardAd() {
    const std::string key = videoCountKey(truckIndex);
    // Starts at 1 so that, if the transaction never runs its body, the test at the end does not
    // take the ship for unlocked.
    int left = 1;
    GameStore::transact([&](Prefs::Change& c) {
        left = c.addInt(key, -1);
        // Uses "at most zero", so a count already used up still unlocks when it drops to -1.
        if (left <= 0) c.setInt(lockKey(truckIndex), 0);
        return true;
    });
    if (left <= 0) checkLocks();
}

void UpgradeScript::showdownloadNowBtn() {
    // Paid once: the stored status also covers a second tap before the button hides. The tap is
    // paid once the link is one the game opens; a system without a working opener still pays.
    const std::string link = downloadLink();
    // Leaves without paying when the reward was already given, no link is set, or the link check
    // refuses the link.
    if (GameStore::getInt(kDownloadStatus) == 1 || link.empty() || linkRefusal(link)) return;
    openLink(link);
    const std::string& purse = FrontendSteps::coinKey();
    // Paid and marked paid in one commit: a crash between them must not pay twice.
    GameStore::transact([&](Prefs::Change& c) {
        // Repeats the test above inside the transaction, where the check and the payment cannot be
        // separated by another writer.
        if (c.getInt(kDownloadStatus) == 1) return false;
        c.addInt(purse, kDownloadReward);
        c.setInt(kDownloadStatus, 1);
        return true;
    });
    // Goes through instance, so the coin label refreshed is that of the screen started last, and
    // nothing happens if there is none.
    if (UpgradeScript* shown = instance.get()) shown->UpdateCoin();
    if (downloadNowBtn) downloadNowBtn->gameObject().setActive(false);
}

// Like start, leaves the label as it is while no GameManager exists.
void UpgradeScript::UpdateCoin() {
    if (GameManager::instance) FrontendSteps::showCoins(totalCoinsText);
}

// Receives the fade tween's values as alpha. The object is switched off only at exactly 0, so the
// tween's final value has to arrive for the fade to go away.
void UpgradeScript::loaderFilling(float newValue) {
    const Ref<GameObject>& fade = upgradeUI[0];
    if (!fade) return;
    if (Image* image = fade->getComponent<Image>()) image->setColor({0.0f, 0.0f, 0.0f, newValue});
    if (newValue == 0.0f) fade->setActive(false);
}

} // namespace hp
