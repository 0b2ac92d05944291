#pragma once
// Ship selection: five ships stepped through with two arrows, each owned ("TruckId" + i is 0) or
// locked with a price; coins or reward-video watches unlock one, an owned one is chosen
// ("TruckID") and played. Also the one-time "download now" reward.
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class Image;
class Text;

class UpgradeScript : public Behaviour {
    HP_CLASS(UpgradeScript)
public:
    static constexpr int kShips = 5;

    // Authored.
    /// The ships on show; each has an animator with the states "up" (comes on show) and "down".
    std::vector<Ref<GameObject>> truckModel = std::vector<Ref<GameObject>>(kShips);
    int truckIndex = 0; ///< ship on show, 0..4
    std::vector<Ref<GameObject>> arrowBtn = std::vector<Ref<GameObject>>(2); ///< 0 left, 1 right
    /// Panels by index: 0 the black fade image, 1 the owned-ship panel, 2 the locked-ship panel,
    /// 3 and 4 shown while leaving.
    std::vector<Ref<GameObject>> upgradeUI = std::vector<Ref<GameObject>>(10);
    std::vector<Ref<GameObject>> truckInfo = std::vector<Ref<GameObject>>(kShips); ///< per-ship panels
    Ref<Text> truckPriceText;
    Ref<Text> totalCoinsText;
    std::vector<int> truckPrice = std::vector<int>(kShips); ///< coins
    Ref<GameObject> NEC;
    Ref<GameObject> fortuneWheel;
    Ref<Image> downloadNowBtn;
    static inline Ref<UpgradeScript> instance;
    Ref<Text> rateMeText;
    Ref<GameObject> VideoAdBtn;
    Ref<GameObject> videoCountOBJ;
    Ref<Text> videoad_count_text;
    Ref<GameObject> StorePopUp; ///< shown when the coins do not cover a price
    Ref<GameObject> BuyPopup;   ///< the pop-up root "BuyPanel", looked up every frame

    void start() override;
    void update() override; ///< the back key

    /// "playBtn", "rightArrow", "leftArrow", "BackButton", "buyBtn", "RewardWatch",
    /// "downloadOtherGame"; always ends with checkLocks.
    void onButtonClick(std::string btnName);
    /// Owned or locked panel and the price label for the ship on show.
    void checkLocks();
    /// One reward-video watch for the ship on show; at 0 left the ship unlocks.
    void GetRewardAd();
    /// Opens the download-now link and pays 3000 coins, once per installation.
    void showdownloadNowBtn();
    void UpdateCoin();
    /// Alpha of the black fade image; exactly 0 hides it.
    void loaderFilling(float newValue);

    /// The lock key of ship i ("TruckId" + i) and its watch-count key ("Train" + (i + 1) + ...).
    static std::string lockKey(int ship);
    static std::string videoCountKey(int ship);
    /// The stored choice "TruckID" brought into 0..4 (the store is not validated).
    static int storedShip();

private:
    bool locked(int ship) const;
    void step(int by);
    void showArrows();
    void animate(int ship, const char* state);
    void buy();

    bool leaving_ = false; // a scene change is under way: the back key starts no second one
};

} // namespace hp
