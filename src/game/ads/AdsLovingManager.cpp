/*
 * Loads and shows advertisements through the mediation SDK and passes their revenue to the
 * attribution SDK. awake() keeps one manager across scenes and reads keys and unit ids from the
 * configuration; start() initializes the SDK, whose callback then registers the event handlers and
 * starts loading. The three full-screen formats share one path driven by a table row each, in
 * which a closed or failed ad leads to the next load. The banner and the medium rectangle have a
 * simpler path that logs and reports.
 */
#include "game/ads/AdsLovingManager.h"

#include <array>

#include "platform/adnet/AdServices.h"
#include "platform/adnet/AttributionSdk.h"
#include "platform/adnet/MediationSdk.h"
#include "game/ads/ReadXML.h"
#include "platform/adnet/SettingMask.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"

#include <algorithm>
#include <cmath>

namespace hp {

// The three full-screen formats differ only in these values.
struct AdsLovingManager::Format {
    AdFormat format;
    // Pointers to members, so the shared functions reach the right unit id and retry count of the
    // manager through this->*f.unit and this->*f.retry.
    std::string AdsLovingManager::*unit;
    int AdsLovingManager::*retry;
    const char* loadMethod;
    // False for the rewarded interstitial alone: a show request that finds no ad ready then does
    // nothing.
    bool loadWhenNotReady;
    bool rewardedHandlers; // displayed, clicked and reward received too
    // True for the rewarded ad alone; a rewarded interstitial just logs its reward.
    bool raisesReward;
    const char* loaded;
    const char* loadFailed;
    const char* displayFailed;
    const char* displayed;
    const char* clicked;
    const char* hidden;
    const char* reward;
    const char* revenue;
};

namespace {
using M = AdsLovingManager;
} // namespace

// The format's value is the index and is not range-checked, so pass one of the three full-screen
// formats; Banner and MRec have no row.
const AdsLovingManager::Format& AdsLovingManager::row(AdFormat format) {
    // Static because event handlers keep references to these rows long after the call that
    // registered them.
    static const Format kFormats[] = {
        {AdFormat::Interstitial, &M::InterstitialAdUnitId, &M::interstitialRetryAttempt, "LoadInterstitial",
         true, false, false, "Interstitial loaded", "Interstitial failed to load with error code: ",
         "Interstitial failed to display with error code: ", "", "", "Interstitial dismissed", "",
         "Interstitial revenue paid"},
        {AdFormat::Rewarded, &M::RewardedAdUnitId, &M::rewardedRetryAttempt, "LoadRewardedAd", true, true,
         true, "Rewarded ad loaded", "Rewarded ad failed to load with error code: ",
         "Rewarded ad failed to display with error code: ", "Rewarded ad displayed", "Rewarded ad clicked",
         "Rewarded ad dismissed", "Rewarded ad received reward", "Rewarded ad revenue paid"},
        {AdFormat::RewardedInterstitial, &M::RewardedInterstitialAdUnitId,
         &M::rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd", false, true, false,
         "Rewarded interstitial ad loaded", "Rewarded interstitial ad failed to load with error code: ",
         "Rewarded interstitial ad failed to display with error code: ", "Rewarded interstitial ad displayed",
         "Rewarded interstitial ad clicked", "Rewarded interstitial ad dismissed",
         "Rewarded interstitial ad received reward", "Rewarded interstitial ad revenue paid"},
    };
    // Rows in the order of the formats' values.
    static_assert(static_cast<int>(AdFormat::Interstitial) == 0 &&
                  static_cast<int>(AdFormat::Rewarded) == 1 &&
                  static_cast<int>(AdFormat::RewardedInterstitial) == 2);
    return kFormats[static_cast<int>(format)];
}

const ClassInfo& AdsLovingManager::staticClass() {
    // The three load methods carry the same names as Format::loadMethod, which the delayed retry
    // passes to invoke() as text, so change both together. Scenes see ShowBannerAt() as
    // "ShowBanner", since it is the variant that takes the position as text.
    static const ClassInfo info =
        ClassBuilder<AdsLovingManager>("AdsLovingManager")
            .field("isBannerShowing", &AdsLovingManager::isBannerShowing)
            .field("isMRecShowing", &AdsLovingManager::isMRecShowing)
            .field("rewardvideoloaded", &AdsLovingManager::rewardvideoloaded)
            .method("ShowInterstitial", &AdsLovingManager::ShowInterstitial)
            .method("ShowRewardedAd", &AdsLovingManager::ShowRewardedAd)
            .method("ShowRewardedInterstitialAd", &AdsLovingManager::ShowRewardedInterstitialAd)
            .method("LoadInterstitial", &AdsLovingManager::LoadInterstitial)
            .method("LoadRewardedAd", &AdsLovingManager::LoadRewardedAd)
            .method("LoadRewardedInterstitialAd", &AdsLovingManager::LoadRewardedInterstitialAd)
            .method("ShowBanner", &AdsLovingManager::ShowBannerAt)
            .method("HideBanner", &AdsLovingManager::HideBanner)
            .method("ToggleMRecVisibility", &AdsLovingManager::ToggleMRecVisibility);
    return info;
}

// Null is an ordinary result that callers must test for. Requests come again and again, so the
// message is logged once.
MediationSdk* AdsLovingManager::sdk() const {
    MediationSdk* s = AdServices::mediation();
    if (!s) engine().logOnce("AdsLovingManager: no ad network in this build; advertisements are off");
    return s;
}

void AdsLovingManager::awake() {
    engine().dontDestroyOnLoad(gameObject());
    // A second manager, for instance from a scene entered again, gives way to the first.
    // duplicate_ also stops its start(), should that still run, from taking over the instance and
    // initializing the SDK again.
    if (instance && instance.get() != this) {
        duplicate_ = true;
        setEnabled(false);
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    Advertising::live = this;
    // Without an Application the keys and unit ids keep the values they had.
    if (const Application* app = Application::current()) {
        const GameConfig& c = app->config();
        sdkKey_ = c.mediationSdkKey;
        appToken_ = c.attributionAppToken;
        // An exact match: "production" selects the production environment, and other text,
        // "Production" included, selects the sandbox.
        production_ = c.attributionEnvironment == "production";
        InterstitialAdUnitId = c.interstitialAdUnitId;
        RewardedAdUnitId = c.rewardedAdUnitId;
        RewardedInterstitialAdUnitId = c.rewardedInterstitialAdUnitId;
        BannerAdUnitId = c.bannerAdUnitId;
        MRecAdUnitId = c.mrecAdUnitId;
        // The other screens read the promotion settings from ReadXML's class-wide values.
        ReadXML::ensureSettings();
    }
    log().debug("ads settings: SDK key {}, interstitial {}, banner {}, app token {}", maskSetting(sdkKey_),
                maskSetting(InterstitialAdUnitId), maskSetting(BannerAdUnitId), maskSetting(appToken_));
}

void AdsLovingManager::start() {
    if (duplicate_) return;
    instance = this;
    Advertising::live = this;
    MediationSdk* s = sdk();
    if (!s) return;
    const Ref<AdsLovingManager> self(this);
    // Added before initialize(), so the callback is not missed even if it comes at once. It holds
    // a Ref and tests it, because the manager may be gone by the time the SDK calls.
    s->addInitializedHandler([self](const AdSdkConfiguration&) {
        if (AdsLovingManager* m = self.get()) m->onSdkInitialized();
    });
    s->setSdkKey(sdkKey_);
    s->initialize();
    LoadRewardedAd();
}

void AdsLovingManager::onSdkInitialized() {
    log().info("Mediation SDK initialized");
    setUpFullscreen(row(AdFormat::Interstitial));
    setUpFullscreen(row(AdFormat::Rewarded));
    setUpFullscreen(row(AdFormat::RewardedInterstitial));
    setUpBanner();
    setUpMRec();
    // Attribution is optional and does not affect loading or showing; without it reportRevenue()
    // drops the figures.
    if (AttributionSdk* a = AdServices::attribution())
        a->start(
            {appToken_, production_ ? AttributionEnvironment::Production : AttributionEnvironment::Sandbox});
}

// Full-screen formats -----------------------------------------------------------------------------

void AdsLovingManager::setUpFullscreen(const Format& f) {
    MediationSdk* s = sdk();
    if (!s) return;
    static constexpr AdEvent kCommon[] = {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::DisplayFailed,
                                          AdEvent::Hidden, AdEvent::RevenuePaid};
    // Subscribed for rows with rewardedHandlers, so an interstitial's display and click never
    // reach onFullscreenEvent().
    static constexpr AdEvent kRewarded[] = {AdEvent::Displayed, AdEvent::Clicked, AdEvent::RewardReceived};
    const Ref<AdsLovingManager> self(this);
    const auto add = [&](AdEvent e) {
        // f names a row of the static table in row(), so the reference outlives this function; a
        // Format built locally would leave it dangling.
        s->addHandler(f.format, e, [self, &f](const AdEventData& d) {
            if (AdsLovingManager* m = self.get()) m->onFullscreenEvent(f, d);
        });
    };
    for (AdEvent e : kCommon)
        add(e);
    if (f.rewardedHandlers)
        for (AdEvent e : kRewarded)
            add(e);
    // Follows the handlers, so the outcome of this load reaches onFullscreenEvent() and starts the
    // cycle of loads.
    loadFullscreen(f);
}

// Keeps an ad in stock: a failed load is tried again after a growing wait, and a failed display or
// a closed ad is followed by a new load at once.
void AdsLovingManager::onFullscreenEvent(const Format& f, const AdEventData& e) {
    // A reference into the manager, so the changes below land in this format's own counter and the
    // other formats keep their waits.
    int& retry = this->*f.retry;
    const std::string_view code = adErrorName(e.error.code);
    switch (e.event) {
    case AdEvent::Loaded:
        log().info("{}", f.loaded);
        // Success ends the run of failures, so the next failure waits 2 s again.
        retry = 0;
        break;
    case AdEvent::LoadFailed: {
        // Raised before the delay is worked out, so the first failure waits 2^1 = 2 s, not 1 s.
        // The counter goes on rising but the exponent stops at 6: a ninth failure in a row still
        // waits 2^6 = 64 s.
        ++retry;
        const float delay = std::ldexp(1.0f, std::min(6, retry)); // 2, 4, 8, 16, 32, then 64 s
        log().info("{}{}", f.loadFailed, code);
        invoke(f.loadMethod, delay);
        break;
    }
    case AdEvent::DisplayFailed:
        log().info("{}{}", f.displayFailed, code);
        loadFullscreen(f);
        break;
    case AdEvent::Displayed:
        log().info("{}", f.displayed);
        break;
    case AdEvent::Clicked:
        log().info("{}", f.clicked);
        break;
    case AdEvent::Hidden:
        log().info("{}", f.hidden);
        // The ad just closed is used up; loading now gives the next one time to arrive before it
        // is asked for.
        loadFullscreen(f);
        break;
    case AdEvent::RewardReceived:
        log().info("{}", f.reward);
        if (f.raisesReward) onVideoSuccessReward.raise();
        break;
    case AdEvent::RevenuePaid:
        log().info("{}", f.revenue);
        reportRevenue(e.info);
        break;
    }
}

void AdsLovingManager::loadFullscreen(const Format& f) {
    if (MediationSdk* s = sdk()) s->load(f.format, this->*f.unit);
}

// A show request is not remembered. If no ad is ready, a load may start, but nothing appears when
// it finishes, so the caller has to ask again.
void AdsLovingManager::showFullscreen(const Format& f) {
    MediationSdk* s = sdk();
    if (!s) return;
    if (s->isReady(f.format, this->*f.unit))
        s->show(f.format, this->*f.unit);
    else if (f.loadWhenNotReady)
        loadFullscreen(f);
}

void AdsLovingManager::ShowInterstitial() {
    showFullscreen(row(AdFormat::Interstitial));
}
void AdsLovingManager::ShowRewardedAd() {
    showFullscreen(row(AdFormat::Rewarded));
}
void AdsLovingManager::ShowRewardedInterstitialAd() {
    showFullscreen(row(AdFormat::RewardedInterstitial));
}
void AdsLovingManager::LoadInterstitial() {
    loadFullscreen(row(AdFormat::Interstitial));
}
void AdsLovingManager::LoadRewardedAd() {
    loadFullscreen(row(AdFormat::Rewarded));
}
void AdsLovingManager::LoadRewardedInterstitialAd() {
    loadFullscreen(row(AdFormat::RewardedInterstitial));
}

// Banner and medium rectangle ---------------------------------------------------------------------

// The banner and the medium rectangle log their events and report revenue; they are not retried.
struct AdsLovingManager::SlotLogs {
    AdFormat format;
    const char* loaded;
    const char* loadFailed;
    const char* clicked;
    const char* revenue;
};

namespace {
// Kept at namespace scope because addSlotHandlers() captures these by reference in handlers that
// live on after it returns.
constexpr AdsLovingManager::SlotLogs kBannerLogs{
    AdFormat::Banner, "Banner ad loaded", "Banner ad failed to load with error code: ", "Banner ad clicked",
    "Banner ad revenue paid"};
constexpr AdsLovingManager::SlotLogs kMRecLogs{AdFormat::MRec, "MRec ad loaded",
                                               "MRec ad failed to load with error code: ", "MRec ad clicked",
                                               "MRec ad revenue paid"};
} // namespace

// Adds handlers without looking for earlier ones, so a second call for the same slot would add
// them again. The revenue handler alone needs the manager and holds a Ref; the others use just the
// static texts.
void AdsLovingManager::addSlotHandlers(MediationSdk& s, const SlotLogs& logs) {
    const Ref<AdsLovingManager> self(this);
    s.addHandler(logs.format, AdEvent::Loaded,
                 [&logs](const AdEventData&) { log().info("{}", logs.loaded); });
    s.addHandler(logs.format, AdEvent::LoadFailed, [&logs](const AdEventData& e) {
        log().info("{}{}", logs.loadFailed, adErrorName(e.error.code));
    });
    s.addHandler(logs.format, AdEvent::Clicked,
                 [&logs](const AdEventData&) { log().info("{}", logs.clicked); });
    s.addHandler(logs.format, AdEvent::RevenuePaid, [&logs, self](const AdEventData& e) {
        log().info("{}", logs.revenue);
        if (AdsLovingManager* m = self.get()) m->reportRevenue(e.info);
    });
}

void AdsLovingManager::setUpBanner() {
    // Reached from onSdkInitialized() and again from every ShowBanner(), so the flag keeps the
    // handlers from being added twice.
    if (bannerSetUp_) return;
    MediationSdk* s = sdk();
    if (!s) return;
    // Set after the SDK test, so a call made without an SDK leaves the set-up to be tried again
    // later.
    bannerSetUp_ = true;
    addSlotHandlers(*s, kBannerLogs);
    s->setBannerBackgroundColor(BannerAdUnitId, {0, 0, 0, 1});
}

void AdsLovingManager::setUpMRec() {
    MediationSdk* s = sdk();
    if (!s) return;
    addSlotHandlers(*s, kMRecLogs);
    s->createMRec(MRecAdUnitId, BannerPosition::BottomCenter);
}

void AdsLovingManager::ShowBannerAt(std::string position) {
    static constexpr std::array<std::pair<std::string_view, BannerPosition>, 9> kNames{{
        {"TopLeft", BannerPosition::TopLeft},
        {"TopCenter", BannerPosition::TopCenter},
        {"TopRight", BannerPosition::TopRight},
        {"Centered", BannerPosition::Centered},
        {"CenterLeft", BannerPosition::CenterLeft},
        {"CenterRight", BannerPosition::CenterRight},
        {"BottomLeft", BannerPosition::BottomLeft},
        {"BottomCenter", BannerPosition::BottomCenter},
        {"BottomRight", BannerPosition::BottomRight},
    }};
    // Names must match exactly, case included: "BottomCenter" is found, while "bottomcenter" falls
    // through to the log line and shows no banner.
    for (const auto& [name, where] : kNames)
        if (name == position) {
            ShowBanner(where);
            return;
        }
    engine().logOnce("AdsLovingManager: no banner position named \"" + position + "\"");
}

void AdsLovingManager::ShowBanner(BannerPosition bannerPosition) {
    setUpBanner();
    if (MediationSdk* s = sdk()) {
        s->showBanner(BannerAdUnitId);
        s->createBanner(BannerAdUnitId, bannerPosition);
    }
}

void AdsLovingManager::HideBanner() {
    // The banner is destroyed, not just hidden, so showing it again relies on ShowBanner()
    // creating it with the position given then.
    if (MediationSdk* s = sdk()) s->destroyBanner(BannerAdUnitId);
}

void AdsLovingManager::ToggleMRecVisibility() {
    if (MediationSdk* s = sdk()) {
        if (isMRecShowing)
            s->hideMRec(MRecAdUnitId);
        else
            s->showMRec(MRecAdUnitId);
    }
    isMRecShowing = !isMRecShowing;
}

void AdsLovingManager::reportRevenue(const AdInfo& info) {
    AttributionSdk* a = AdServices::attribution();
    if (!a) return;
    AdRevenue r;
    r.source = std::string(AttributionSdk::kSourceMediation);
    r.revenue = info.revenue;
    // The amount is passed on as it came and labelled USD; nothing here converts it.
    r.currency = "USD";
    r.adRevenueNetwork = info.networkName;
    r.adRevenueUnit = info.adUnitId;
    r.adRevenuePlacement = info.placement;
    a->trackAdRevenue(r);
}

} // namespace hp
