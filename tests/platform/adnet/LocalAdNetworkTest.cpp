// The local ad network behaves like a remote one: answers come in later frames, bad settings
// fail with their code, a shown ad pays and closes, banners sit where they were created.
#include "platform/adnet/LocalAttributionSdk.h"
#include "platform/adnet/LocalMediationSdk.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace hp {
namespace {

constexpr float kFrame = 0.02f;
// Forty characters are long enough to be accepted; the three of "abc" are refused as an invalid
// key.
const std::string kKey(40, 'k');
constexpr const char* kUnit = "0123456789abcdef";

// A flat copy of the event fields that the tests compare, independent of the event data passed to
// the handler.
struct Heard {
    AdFormat format;
    AdEvent event;
    AdErrorCode code;
    double revenue;
};

class LocalNetwork : public ::testing::Test {
  protected:
    LocalNetwork() {
        engine.addSubsystem(ui);
        engine.addSubsystem(sdk);
        ui.setScreenSize(800, 600);
        for (int f = 0; f < kAdFormatCount; ++f)
            for (int e = 0; e < kAdEventCount; ++e)
                sdk.addHandler(static_cast<AdFormat>(f), static_cast<AdEvent>(e),
                               [this](const AdEventData& d) {
                                   // Events of all kinds go into one list, so their order across
                                   // formats and events can be checked.
                                   heard.push_back({d.format, d.event, d.error.code, d.info.revenue});
                               });
        // The tests below count on two of these values: an ad that stays up for 1.0 s and pays
        // 0.004.
        sdk.settings() = LocalAdSettings{0.1, 0.3, 1.0, 0.004, false};
    }
    ~LocalNetwork() override {
        // After dropEngine the engine is already shut down and the reference refers to nothing, so
        // it must not be touched again.
        if (rig_) engine.shutdown();
    }
    /// For tests that build an engine per case: one engine at a time, so the fixture's goes first.
    void dropEngine() {
        // From here on engine, ui and sdk dangle; a test that calls this may use only objects of
        // its own.
        engine.shutdown();
        rig_.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    void ready(std::string key = kKey) {
        // The key has to be set before initialize; ten frames, 0.2 s, are then enough for it to
        // finish.
        sdk.setSdkKey(std::move(key));
        sdk.initialize();
        frames(10);
        ASSERT_TRUE(sdk.initialized());
    }
    std::vector<AdEvent> events() const {
        std::vector<AdEvent> out;
        for (const Heard& h : heard)
            out.push_back(h.event);
        return out;
    }

    // The engine comes first because the other two are built from it, and members are destroyed in
    // reverse order.
    struct Rig {
        Engine engine;
        UiSystem ui{engine};
        LocalMediationSdk sdk{engine};
    };
    // Optional so that a test can drop the whole rig early. It must be declared before the
    // references below, which bind into it as the fixture is constructed.
    std::optional<Rig> rig_{std::in_place};
    Engine& engine = rig_->engine;
    UiSystem& ui = rig_->ui;
    LocalMediationSdk& sdk = rig_->sdk;
    std::vector<Heard> heard;
};

TEST_F(LocalNetwork, LoadsAnswerInALaterFrameWithTheirOutcome) {
    // The cases build engines of their own, and the fixture's must be gone by then.
    dropEngine();
    const struct {
        const char* name;
        std::string key;
        const char* unit;
        bool initialise;
        std::optional<AdErrorCode> scripted;
        AdEvent event;
        AdErrorCode code;
    } cases[] = {
        {"well configured", kKey, kUnit, true, {}, AdEvent::Loaded, AdErrorCode::Unspecified},
        {"placeholder unit",
         kKey,
         "YOUR_AD_UNIT_ID",
         true,
         {},
         AdEvent::LoadFailed,
         AdErrorCode::InvalidAdUnitId},
        {"short key", "abc", kUnit, true, {}, AdEvent::LoadFailed, AdErrorCode::InvalidSdkKey},
        {"asked before initialisation", kKey, kUnit, false, {}, AdEvent::Loaded, AdErrorCode::Unspecified},
        {"scripted failure", kKey, kUnit, true, AdErrorCode::NoFill, AdEvent::LoadFailed,
         AdErrorCode::NoFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        LocalMediationSdk s(e, LocalAdSettings{0.1, 0.3, 1.0, 0.004, false});
        e.addSubsystem(s);
        std::vector<Heard> got;
        s.addHandler(AdFormat::Interstitial, AdEvent::Loaded, [&](const AdEventData& d) {
            got.push_back({d.format, d.event, d.error.code, 0});
        });
        s.addHandler(AdFormat::Interstitial, AdEvent::LoadFailed, [&](const AdEventData& d) {
            got.push_back({d.format, d.event, d.error.code, 0});
        });
        s.setSdkKey(c.key);
        if (c.initialise) {
            s.initialize();
            for (int i = 0; i < 10; ++i)
                e.frame(kFrame);
        }
        // Must precede the load it is meant to fail; the count of 1 covers just that request.
        if (c.scripted) s.failNextLoads(AdFormat::Interstitial, 1, *c.scripted);
        s.load(AdFormat::Interstitial, c.unit);
        EXPECT_TRUE(got.empty()) << "answered inside the call";
        // One frame is 0.02 s, well short of the load latency.
        e.frame(kFrame);
        EXPECT_TRUE(got.empty()) << "answered before its latency";
        if (!c.initialise) {
            // These 0.4 s would be enough for an answer, so the silence is due to the missing
            // initialisation alone.
            for (int i = 0; i < 20; ++i)
                e.frame(kFrame);
            EXPECT_TRUE(got.empty()) << "answered before initialisation";
            s.initialize();
        }
        // 0.8 s covers the initialisation and the load that was waiting for it.
        for (int i = 0; i < 40; ++i)
            e.frame(kFrame);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].event, c.event);
        EXPECT_EQ(got[0].code, c.code);
        EXPECT_EQ(s.isReady(AdFormat::Interstitial, c.unit), c.event == AdEvent::Loaded);
        // Waiting for initialisation or failing does not make the network count a request twice.
        EXPECT_EQ(s.loadRequests(AdFormat::Interstitial), 1);
        // Shut down while the subsystem still exists; at the end of the pass s is destroyed before
        // e.
        e.shutdown();
    }
}

TEST_F(LocalNetwork, AShownAdReportsItsImpressionAndClosesItself) {
    using E = AdEvent;
    const struct {
        const char* name;
        AdFormat format;
        bool load;
        bool showTwice;
        std::vector<AdEvent> events;
    } cases[] = {
        {"interstitial", AdFormat::Interstitial, true, false, {E::Displayed, E::RevenuePaid, E::Hidden}},
        {"rewarded pays its reward before closing",
         AdFormat::Rewarded,
         true,
         false,
         {E::Displayed, E::RevenuePaid, E::RewardReceived, E::Hidden}},
        {"nothing loaded", AdFormat::Interstitial, false, false, {E::DisplayFailed}},
        {"one at a time",
         AdFormat::Interstitial,
         true,
         true,
         {E::Displayed, E::RevenuePaid, E::DisplayFailed, E::Hidden}},
    };
    ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.load) {
            sdk.load(c.format, kUnit);
            // 0.4 s, enough for the load to answer.
            frames(20);
        }
        // Drops the Loaded event, so only what follows the show is compared.
        heard.clear();
        sdk.show(c.format, kUnit);
        if (c.showTwice) sdk.show(c.format, kUnit);
        // Showing spends the ad within the call, before a frame has run; where nothing was loaded
        // there was none to begin with.
        EXPECT_FALSE(sdk.isReady(c.format, kUnit));
        frames(2);
        // An ad is up exactly where one was loaded. A refused second show does not take the first
        // one down.
        EXPECT_EQ(sdk.showingFullscreen(), c.load);
        frames(60); // past the 1 s it stays up
        EXPECT_FALSE(sdk.showingFullscreen());
        EXPECT_EQ(events(), c.events);
        for (const Heard& h : heard) {
            if (h.event == E::RevenuePaid) {
                EXPECT_DOUBLE_EQ(h.revenue, 0.004);
            }
        }
    }
}

TEST_F(LocalNetwork, EachUnitKeepsItsOwnReadyAdHoweverManyThereAre) {
    ready();
    std::vector<std::string> units;
    // Replacing the last of the sixteen characters keeps each identifier at a valid length while
    // making eight different units, '0' to '7'.
    for (char last = '0'; last < '8'; ++last) // more units than the network makes room for up front
        units.push_back(std::string(kUnit).substr(0, 15) + last);
    for (const std::string& u : units)
        sdk.load(AdFormat::Interstitial, u);
    frames(20);
    for (const std::string& u : units)
        EXPECT_TRUE(sdk.isReady(AdFormat::Interstitial, u)) << u;
    // Readiness belongs to the pair of format and unit, not to the unit alone.
    EXPECT_FALSE(sdk.isReady(AdFormat::Rewarded, units[0]));
    sdk.show(AdFormat::Interstitial, units[5]);
    // 1.6 s, more than the one second an ad stays up.
    frames(80); // shown and closed again
    ASSERT_FALSE(sdk.showingFullscreen());
    // Only the unit that was shown has used up its ad.
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(sdk.isReady(AdFormat::Interstitial, units[i]), i != 5) << units[i];
}

TEST_F(LocalNetwork, ATestClosesAndClicksWhatIsShowing) {
    sdk.settings().showSeconds = 0; // stays until closed
    ready();
    sdk.load(AdFormat::RewardedInterstitial, kUnit);
    frames(20);
    sdk.show(AdFormat::RewardedInterstitial, kUnit);
    // Four seconds, well past the usual one, show that zero means no time limit rather than
    // closing at once.
    frames(200);
    ASSERT_TRUE(sdk.showingFullscreen());
    heard.clear();
    sdk.click(AdFormat::RewardedInterstitial);
    // Closing grants the reward first and reports Hidden after it, both delivered by the next
    // frame.
    sdk.closeShowing();
    frames(1);
    EXPECT_EQ(events(), (std::vector<AdEvent>{AdEvent::Clicked, AdEvent::RewardReceived, AdEvent::Hidden}));
}

TEST_F(LocalNetwork, TheBannerIsVisibleOnceShownAndCreatedInEitherOrder) {
    const struct {
        const char* name;
        std::vector<const char*> calls;
        bool visible;
    } cases[] = {
        {"show, then create", {"show", "create"}, true},
        {"create, then show", {"create", "show"}, true},
        {"created only", {"create"}, false},
        {"destroyed", {"show", "create", "destroy"}, false},
        {"hidden", {"show", "create", "hide"}, false},
    };
    ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, including its request to show: "created only"
        // follows a visible banner and must still come out invisible.
        sdk.destroyBanner(kUnit);
        // As a string_view the call is compared by its characters; comparing the const char*
        // values would compare addresses.
        for (std::string_view call : c.calls) {
            if (call == "show") sdk.showBanner(kUnit);
            if (call == "create") sdk.createBanner(kUnit, BannerPosition::TopRight);
            if (call == "destroy") sdk.destroyBanner(kUnit);
            if (call == "hide") sdk.hideBanner(kUnit);
        }
        EXPECT_EQ(sdk.bannerVisible(), c.visible);
        // The position is remembered even after the banner is hidden or destroyed.
        EXPECT_EQ(sdk.bannerPosition(), BannerPosition::TopRight);
    }
}

TEST_F(LocalNetwork, ABannerCreatedBeforeInitialisationLoadsOnceItIsDone) {
    sdk.showBanner(kUnit);
    sdk.createBanner(kUnit, BannerPosition::BottomCenter);
    // Neither call is answered while the network is not initialised.
    frames(3);
    EXPECT_TRUE(heard.empty());
    sdk.setSdkKey(kKey);
    sdk.initialize();
    // 0.6 s, for the initialisation and then for the load it sets off.
    frames(30);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].format, AdFormat::Banner);
    EXPECT_EQ(heard[0].event, AdEvent::Loaded);
    // The banner asked for before initialisation is requested once, not again when initialisation
    // completes.
    EXPECT_EQ(sdk.loadRequests(AdFormat::Banner), 1);
}

TEST_F(LocalNetwork, PlaceholdersAreDrawnOnlyWhenAsked) {
    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "windowed" : "headless");
        sdk.settings().drawPlaceholders = draw;
        // The second pass initialises an sdk that is already initialised, which must do no harm.
        ready();
        sdk.showBanner(kUnit);
        sdk.createBanner(kUnit, BannerPosition::TopRight);
        frames(1);
        GameObject* banner = engine.find("AdPlaceholders/Banner");
        EXPECT_EQ(banner != nullptr, draw);
        // There is no banner object in the headless pass, so its details are checked only where it
        // was found.
        if (banner) {
            EXPECT_EQ(banner->layer(), Layers::UI);
            EXPECT_EQ(banner->transform().child(0)->gameObject().getComponent<Text>()->text(), "Ad");
        }
        sdk.destroyBanner(kUnit);
        frames(1);
        // The common parent goes along with its last placeholder, so nothing is left for the next
        // pass to find.
        EXPECT_EQ(engine.find("AdPlaceholders"), nullptr);
    }
}

TEST(LocalAttribution, KeepsWhatItIsTold) {
    LocalAttributionSdk a;
    a.start({"token", AttributionEnvironment::Sandbox});
    // The values come back just as they were passed, with no engine and no frames involved.
    a.trackAdRevenue({std::string(AttributionSdk::kSourceMediation), 0.5, "USD", "net", "unit", "place"});
    EXPECT_EQ(a.starts(), 1);
    ASSERT_EQ(a.revenues().size(), 1u);
    EXPECT_EQ(a.revenues()[0].currency, "USD");
}

} // namespace
} // namespace hp
