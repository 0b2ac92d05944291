// The advertising manager in front of the local ad network: loads kept up and retried with a
// growing delay, shows at screen changes, banners, revenue reports, one manager for the run.
#include "AdsWorld.h"
#include "game/ads/StaticAds.h"
#include "game/core/Advertising.h"
#include "game/hud/HudSounds.h"

#include <cmath>

namespace hp::test {
namespace {

using Ads = AdsWorld;

// Lines of one format, by their leading words (the rewarded interstitial's start differently
// from the rewarded video's).
std::vector<std::string> linesOf(const LogCapture& log, std::string_view prefix) {
    // Matches only at the very start of a line and keeps the log's order, so "Rewarded ad" does
    // not pick up "Rewarded interstitial ad displayed".
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// The delay doubles with each failure in a row, 2, 4, 8 and so on, and stays at 64 from the sixth
// on. The test notes when loads fail and when they are requested, then measures the gap from each
// failure to the request that follows it.
TEST_F(Ads, FailedInterstitialLoadsAreRetriedAfterTwoToSixtyFourSecondsAndASuccessStartsAgainAtTwo) {
    dropWorld();
    const struct {
        const char* name;
        int failuresFirst;   // then one load succeeds
        int failuresAfterAd; // after an ad was shown and closed
        std::vector<float> delays;
    } cases[] = {
        {"seven failures in a row", 7, 0, {2, 4, 8, 16, 32, 64, 64}},
        {"a success in between", 3, 2, {2, 4, 8, 2, 4}},
        {"the first failure after a closed ad", 0, 1, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w(HARBOR_FIXTURE_DIR);
        LocalMediationSdk& net = w.host().mediation();
        net.settings() = LocalAdSettings{0.0, 0.0, 0.0, 0.0025, false};
        // Armed before the menu loads, so that the manager's very first request already meets the
        // failures.
        net.failNextLoads(AdFormat::Interstitial, c.failuresFirst);
        std::vector<double> failedAt, requestedAt;
        net.addHandler(AdFormat::Interstitial, AdEvent::LoadFailed,
                       [&](const AdEventData&) { failedAt.push_back(w.engine().time().time); });
        int requests = 0;
        const auto run = [&](double seconds) {
            // Requests are noticed by polling the count after each frame, so a noted time can be
            // up to one 0.05 second frame later than the due moment.
            for (double t = 0; t < seconds; t += 0.05) {
                w.frame(0.05f);
                if (net.loadRequests(AdFormat::Interstitial) > requests) {
                    requests = net.loadRequests(AdFormat::Interstitial);
                    requestedAt.push_back(w.engine().time().time);
                }
            }
        };
        w.load("Menu");
        // The sum of the longest case's delays, 190 seconds, and 5 to spare; the shorter cases
        // simply have their ad ready earlier.
        run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 5.0);
        ASSERT_TRUE(
            net.isReady(AdFormat::Interstitial, w.host().application().config().interstitialAdUnitId));
        // A success must clear the count, or the next failure would carry on from the old delay:
        // in the second case 16 seconds instead of 2.
        EXPECT_EQ(AdsLovingManager::instance->interstitialRetryAttempt, 0);
        if (c.failuresAfterAd) {
            // Armed while an ad is ready, so the ad still shows and it is the load requested on
            // closing that fails.
            net.failNextLoads(AdFormat::Interstitial, c.failuresAfterAd);
            AdsLovingManager::instance->ShowInterstitial();
            run(0.2);
            net.closeShowing();
            run(2 + 4 + 5.0);
        }
        ASSERT_EQ(failedAt.size(), c.delays.size());
        // Each failure's retry is the next request after it.
        for (std::size_t i = 0; i < failedAt.size(); ++i) {
            // The times only grow, as the binary search needs. Strictly later than the failure, so
            // that the request which has just failed is passed over even when it was noted in the
            // same frame.
            const auto next = std::upper_bound(requestedAt.begin(), requestedAt.end(), failedAt[i]);
            ASSERT_NE(next, requestedAt.end());
            // Two frames of 0.05 and a little more, for what stepping in whole frames adds to a
            // delay.
            EXPECT_NEAR(*next - failedAt[i], c.delays[i], 0.11) << "failure " << i + 1;
        }
    }
}

TEST_F(Ads, EachFullScreenFormatLogsItsEventsReportsItsRevenueAndLoadsAgainWhenClosed) {
    int rewards = 0;
    AdsLovingManager::onVideoSuccessReward.add([&] { ++rewards; });
    const struct {
        const char* name;
        AdFormat format;
        void (AdsLovingManager::*show)();
        const char* prefix;
        // The exact lines in their order. The interstitial is shown and clicked like the others
        // but logs neither, and the closing "loaded" line of each list belongs to the next ad,
        // requested when this one closed.
        std::vector<std::string> lines;
        // Calls of onVideoSuccessReward: the rewarded interstitial logs a received reward, yet
        // must not raise it.
        int rewards;
    } cases[] = {
        {"interstitial",
         AdFormat::Interstitial,
         &AdsLovingManager::ShowInterstitial,
         "Interstitial",
         {"Interstitial revenue paid", "Interstitial dismissed", "Interstitial loaded"},
         0},
        {"rewarded video",
         AdFormat::Rewarded,
         &AdsLovingManager::ShowRewardedAd,
         "Rewarded ad",
         {"Rewarded ad displayed", "Rewarded ad revenue paid", "Rewarded ad clicked",
          "Rewarded ad received reward", "Rewarded ad dismissed", "Rewarded ad loaded"},
         1},
        {"rewarded interstitial",
         AdFormat::RewardedInterstitial,
         &AdsLovingManager::ShowRewardedInterstitialAd,
         "Rewarded interstitial",
         {"Rewarded interstitial ad displayed", "Rewarded interstitial ad revenue paid",
          "Rewarded interstitial ad clicked", "Rewarded interstitial ad received reward",
          "Rewarded interstitial ad dismissed", "Rewarded interstitial ad loaded"},
         0},
    };
    LogCapture log;
    open("Menu");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = 0;
        // Earlier cases leave their reports behind, so only the growth counts; the log is cleared
        // for the same reason, and to drop the loads made when the menu opened.
        const std::size_t reports = attribution().revenues().size();
        log.clear();
        (ads().*c.show)();
        world.frames(2);
        sdk().click(c.format);
        sdk().closeShowing();
        // The replacement ad has to finish loading within these frames, since its line is part of
        // the expected list.
        world.frames(3);
        EXPECT_EQ(linesOf(log, c.prefix), c.lines);
        EXPECT_EQ(rewards, c.rewards);
        // Stops here if no report came, because back() would then read an earlier case's report or
        // an empty list.
        ASSERT_EQ(attribution().revenues().size(), reports + 1);
        const AdRevenue& r = attribution().revenues().back();
        EXPECT_EQ(r.source, AttributionSdk::kSourceMediation);
        EXPECT_DOUBLE_EQ(r.revenue, 0.0025);
        EXPECT_EQ(r.currency, "USD");
        EXPECT_EQ(r.adRevenueNetwork, "LocalNetwork");
        EXPECT_FALSE(r.adRevenueUnit.empty());
    }
}

TEST_F(Ads, AFormatWithNothingReadyShowsNothingAndOnlyTheVideoFormatsAskForALoad) {
    const struct {
        const char* name;
        AdFormat format;
        void (AdsLovingManager::*show)();
        // Requests made by the show call itself when no ad is ready: the interstitial and the
        // rewarded video ask for one, the rewarded interstitial does not.
        int loads;
    } cases[] = {
        {"interstitial", AdFormat::Interstitial, &AdsLovingManager::ShowInterstitial, 1},
        {"rewarded video", AdFormat::Rewarded, &AdsLovingManager::ShowRewardedAd, 1},
        {"rewarded interstitial", AdFormat::RewardedInterstitial,
         &AdsLovingManager::ShowRewardedInterstitialAd, 0},
    };
    for (const auto& c : cases)
        sdk().failNextLoads(c.format, 5);
    open("Menu");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the menu has made requests already, so the difference is taken; no frame runs
        // before the check, which leaves out any retry that is merely due.
        const int before = sdk().loadRequests(c.format);
        (ads().*c.show)();
        EXPECT_EQ(sdk().loadRequests(c.format) - before, c.loads);
        EXPECT_EQ(sdk().showRequests(c.format), 0);
    }
}

TEST_F(Ads, ADisplayFailureIsLoggedByItsCodeAndLoadsAgainAtOnce) {
    LogCapture log;
    open("Menu");
    // Armed after the menu is open, so the load itself is unaffected and only the display fails.
    sdk().failNextShow(AdFormat::Interstitial, AdErrorCode::FullscreenAdAlreadyShowing);
    const int before = sdk().loadRequests(AdFormat::Interstitial);
    ads().ShowInterstitial();
    world.frame();
    EXPECT_EQ(log.count("Interstitial failed to display with error code: FullscreenAdAlreadyShowing"), 1);
    // One frame is far less than the 2 seconds of the shortest retry, so this request cannot have
    // come from the load retry delay.
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), before + 1);
}

TEST_F(Ads, TheHudsInterstitialRequestReachesTheManager) {
    open("Menu");
    ASSERT_TRUE(Advertising::live);
    HudSounds::interstitial(); // what the outcome and pause screens call before leaving
    EXPECT_EQ(sdk().showRequests(AdFormat::Interstitial), 1);
    EXPECT_TRUE(sdk().showingFullscreen());
}

TEST_F(Ads, BannersFollowTheirCallsAndComponents) {
    dropWorld();
    const struct {
        const char* name;
        std::vector<const char*> steps;
        // The state straight after the last step: no frame runs in between, so each call has to
        // take effect at once. The position is compared only for a banner that is visible.
        bool visible;
        BannerPosition at;
        int creates; // beyond the menu's StaticAds, which shows and hides it at start
    } cases[] = {
        {"shown top right", {"top right"}, true, BannerPosition::TopRight, 1},
        {"shown then hidden", {"top right", "hide"}, false, BannerPosition::TopRight, 1},
        {"made anew where asked next", {"top right", "bottom centre"}, true, BannerPosition::BottomCenter, 2},
        {"banner controller while active", {"controller on"}, true, BannerPosition::BottomCenter, 1},
        {"banner controller deactivated",
         {"controller on", "controller off"},
         false,
         BannerPosition::BottomCenter,
         1},
        {"static ads on demand", {"static show"}, true, BannerPosition::BottomCenter, 1},
        {"nothing asked", {}, false, BannerPosition::BottomCenter, 0},
        {"asked by name, as the screens do", {"by name TopRight"}, true, BannerPosition::TopRight, 1},
        {"an unknown name shows nothing", {"by name Sideways"}, false, BannerPosition::BottomCenter, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w(HARBOR_FIXTURE_DIR);
        LocalMediationSdk& net = w.host().mediation();
        w.load("Menu");
        w.frames(2);
        // The baseline for every case: "top right" followed by "bottom centre" ends at 1 + 2 = 3
        // creations, while hiding adds none.
        EXPECT_EQ(net.bannerCreates(), 1) << "StaticAds shows at start";
        EXPECT_FALSE(net.bannerVisible()) << "and hides again";
        AdsLovingManager& m = *AdsLovingManager::instance;
        GameObject& spot = *w.engine().findAny("BannerSpot");
        for (std::string_view s : c.steps) {
            // Goes through the call by method name with a text argument; the 8 characters of "by
            // name " are cut off, leaving "TopRight" or "Sideways".
            if (s.starts_with("by name ")) callMethod(m, "ShowBanner", MethodArg::of(s.substr(8)));
            if (s == "top right") m.ShowBanner(BannerPosition::TopRight);
            if (s == "bottom centre") m.ShowBanner(BannerPosition::BottomCenter);
            if (s == "hide") m.HideBanner();
            if (s == "controller on") spot.setActive(true);
            if (s == "controller off") spot.setActive(false);
            if (s == "static show") w.find("Canvas/ShowAndHide")->getComponent<StaticAds>()->ShowBanner();
        }
        EXPECT_EQ(net.bannerVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(net.bannerPosition(), c.at);
        }
        EXPECT_EQ(net.bannerCreates(), 1 + c.creates);
        // Holds even where no step was asked for, as the menu's own banner has set it by then.
        EXPECT_EQ(net.bannerBackground(), glm::vec4(0, 0, 0, 1));
    }
}

TEST_F(Ads, BannerHandlersAreAddedOnceSoOneRevenueEventIsOneReport) {
    LogCapture log;
    open("Menu");
    // Were the handlers added with each show, the single payment below would be reported once for
    // every show made so far.
    for (int i = 0; i < 3; ++i)
        ads().ShowBanner(BannerPosition::TopRight);
    world.frames(2);
    const std::size_t before = attribution().revenues().size();
    sdk().payRevenue(AdFormat::Banner, 0.01);
    world.frame();
    EXPECT_EQ(sdk().handlerCount(AdFormat::Banner, AdEvent::RevenuePaid), 1);
    ASSERT_EQ(attribution().revenues().size(), before + 1);
    EXPECT_DOUBLE_EQ(attribution().revenues().back().revenue, 0.01);
    EXPECT_EQ(attribution().revenues().back().adRevenueUnit, config().bannerAdUnitId);
    EXPECT_EQ(log.count("Banner ad revenue paid"), 1);
    EXPECT_EQ(log.count("Banner ad loaded"), 4); // the menu's own show, then three
}

TEST_F(Ads, TheMediumRectangleIsCreatedHiddenAndToggles) {
    open("Menu");
    EXPECT_FALSE(sdk().mrecVisible());
    // The manager's flag and the network's state are checked together after each toggle, since the
    // two must not drift apart.
    ads().ToggleMRecVisibility();
    EXPECT_TRUE(sdk().mrecVisible());
    EXPECT_TRUE(ads().isMRecShowing);
    ads().ToggleMRecVisibility();
    EXPECT_FALSE(sdk().mrecVisible());
    EXPECT_FALSE(ads().isMRecShowing);
}

TEST_F(Ads, ALaterManagerDestroysItselfAndTheFirstKeepsItsCounters) {
    sdk().failNextLoads(AdFormat::Interstitial, 2);
    world.load("Promo");
    // The first retry comes after 2 seconds and fails too; the next is due 4 seconds later, so the
    // count rests at 2 while the menu loads.
    world.advance(2.5); // two failures, the second retry pending
    AdsLovingManager* first = AdsLovingManager::instance.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->interstitialRetryAttempt, 2);
    world.load("Menu");
    // Gives the menu's own manager time to remove itself before the roots are counted.
    world.frames(2);
    EXPECT_EQ(AdsLovingManager::instance.get(), first);
    EXPECT_EQ(first->interstitialRetryAttempt, 2);
    std::vector<GameObject*> managers;
    for (GameObject* root : world.engine().roots())
        if (root->getComponent<AdsLovingManager>()) managers.push_back(root);
    EXPECT_EQ(managers.size(), 1u);
    // A second handler here would mean that the later manager had registered before it went.
    EXPECT_EQ(sdk().handlerCount(AdFormat::Interstitial, AdEvent::Loaded), 1);
}

TEST_F(Ads, TheAttributionServiceStartsInTheSandboxAndNoKeyIsEverLoggedWhole) {
    LogCapture log;
    open("Menu");
    world.advance(70); // unconfigured formats would have retried by now
    EXPECT_EQ(attribution().starts(), 1);
    EXPECT_EQ(attribution().config().appToken, config().attributionAppToken);
    EXPECT_EQ(attribution().config().environment, AttributionEnvironment::Sandbox);
    EXPECT_EQ(sdk().sdkKey(), config().mediationSdkKey);
    // With an empty log the search below would pass without having looked at anything.
    ASSERT_FALSE(log.lines().empty());
    // Looks for each value in full, so a line that holds only a part of one still passes.
    for (const std::string& secret : {config().mediationSdkKey, config().attributionAppToken,
                                      config().interstitialAdUnitId, config().bannerAdUnitId})
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace
} // namespace hp::test
