#pragma once
// The game's one gateway to advertising. Screens ask it for an interstitial or for the banner at
// a position; it keeps the full-screen formats loaded in the background, retrying a failed load
// after 2, 4, 8 ... 64 s, and reports every impression's revenue to the attribution service.
// It survives scene changes; a later copy destroys itself.
//
//     if (auto* ads = AdsLovingManager::instance.get()) ads->ShowInterstitial();
//     if (auto* ads = AdsLovingManager::instance.get()) ads->ShowBanner(BannerPosition::TopRight);
#include "platform/adnet/AdTypes.h"
#include "game/ads/OnVideoSuccessReward.h"
#include "game/core/Advertising.h"
#include "platform/runtime/Engine.h"

#include <string>

namespace hp {

class MediationSdk;

class AdsLovingManager : public Behaviour, public Advertising {
    HP_CLASS(AdsLovingManager)
  public:
    // Settings, read from the game's configuration when the manager wakes (never authored in
    // scenes, never logged whole).
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;

    bool isBannerShowing = false;
    bool isMRecShowing = false;       ///< flipped by ToggleMRecVisibility
    int interstitialRetryAttempt = 0; ///< consecutive failed loads
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    /// The one live manager.
    static inline Ref<AdsLovingManager> instance;
    bool rewardvideoloaded = false;
    /// Raised when a rewarded video grants its reward.
    static inline OnVideoSuccessReward onVideoSuccessReward;

    void awake() override;
    void start() override;

    /// Shows the interstitial when one is ready, else asks for a load. Never waits.
    void ShowInterstitial() override;
    void ShowRewardedAd() override;
    /// Does nothing when none is ready.
    void ShowRewardedInterstitialAd();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    /// Shows the banner at `bannerPosition` (created anew there).
    void ShowBanner(BannerPosition bannerPosition);
    /// The same by the position's name ("TopRight", "BottomCenter", ...), for scenes and screens
    /// that call by name; an unknown name is logged once and shows nothing.
    void ShowBannerAt(std::string position) override;
    void HideBanner() override;
    void ToggleMRecVisibility();

    struct Format;   // one row of the full-screen formats' table
    struct SlotLogs; // the banner's or the medium rectangle's log lines

  private:
    static const Format& row(AdFormat format);

    void onSdkInitialized();
    void setUpFullscreen(const Format& f);
    void onFullscreenEvent(const Format& f, const AdEventData& e);
    void loadFullscreen(const Format& f);
    void showFullscreen(const Format& f);
    void addSlotHandlers(MediationSdk& s, const SlotLogs& logs);
    void setUpBanner();
    void setUpMRec();
    void reportRevenue(const AdInfo& info);

    MediationSdk* sdk() const;

    std::string sdkKey_;
    std::string appToken_;
    bool production_ = false;
    bool duplicate_ = false;
    bool bannerSetUp_ = false;
};

} // namespace hp
