#pragma once
// A stand-in for the ad network on machines without one. It behaves like a network as far as the
// game can tell: initialisation and loads finish after a latency in real seconds (loads asked
// for before initialisation wait for it), unset or
// malformed keys and unit identifiers fail with an error code, a shown full-screen ad reports
// its impression and revenue and closes after a while (or when a test closes it), banners and
// the medium rectangle appear where they were created. Events are delivered at the start of a
// frame (the input step), never inside the call that caused them.
//
// Windowed, the visible advertisements are drawn as plainly marked "Ad" placeholders on an
// overlay canvas of their own; headless nothing is drawn.
//
// Tests script it: make the next loads or shows fail, close or click what is showing, pay
// revenue, and count what the game asked for.
#include "platform/adnet/MediationSdk.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Subsystem.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hp {

class Engine;
class GameObject;

struct LocalAdSettings {
    double initSeconds = 0.2;  ///< real seconds until the initialised event
    double loadSeconds = 0.5;  ///< real seconds until Loaded / LoadFailed
    double showSeconds = 3.0;  ///< a full-screen ad closes itself after this; <= 0: only closeShowing()
    double revenueUsd = 0.002; ///< paid per impression
    bool drawPlaceholders = false;
};

class LocalMediationSdk final : public MediationSdk, public Subsystem {
  public:
    explicit LocalMediationSdk(Engine& engine, LocalAdSettings settings = {});
    ~LocalMediationSdk() override;

    // MediationSdk
    void addInitializedHandler(InitializedHandler handler) override;
    void setSdkKey(std::string key) override;
    void initialize() override;
    bool initialized() const override { return initialized_; }
    void addHandler(AdFormat format, AdEvent event, EventHandler handler) override;
    void load(AdFormat format, std::string_view adUnitId) override;
    bool isReady(AdFormat format, std::string_view adUnitId) const override;
    void show(AdFormat format, std::string_view adUnitId) override;
    void setBannerBackgroundColor(std::string_view adUnitId, glm::vec4 rgba) override;
    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void showBanner(std::string_view adUnitId) override;
    void hideBanner(std::string_view adUnitId) override;
    void destroyBanner(std::string_view adUnitId) override;
    void createMRec(std::string_view adUnitId, BannerPosition position) override;
    void showMRec(std::string_view adUnitId) override;
    void hideMRec(std::string_view adUnitId) override;

    // Subsystem: due events go out at the start of the frame.
    void pollInput() override;
    void sceneLoaded() override;

    // Scripting ---------------------------------------------------------------------------------

    LocalAdSettings& settings() { return settings_; }
    /// The next `count` loads of `format` fail with `code` (after the usual latency).
    void failNextLoads(AdFormat format, int count, AdErrorCode code = AdErrorCode::NoFill);
    /// The next show of `format` fails to display with `code`.
    void failNextShow(AdFormat format, AdErrorCode code = AdErrorCode::Unspecified);
    /// Closes the full-screen ad on screen (rewarded formats grant their reward first).
    void closeShowing();
    /// The player taps what is showing of `format`.
    void click(AdFormat format);
    /// Another paid impression of a visible banner or medium rectangle.
    void payRevenue(AdFormat format, double usd);
    /// Delivers every queued event now, however far off it was due.
    void flush();

    int loadRequests(AdFormat format) const { return count(loads_, format); }
    int showRequests(AdFormat format) const { return count(shows_, format); }
    int handlerCount(AdFormat format, AdEvent event) const;
    bool showingFullscreen() const { return !showingUnit_.empty(); }
    AdFormat showingFormat() const { return showingFormat_; }
    bool bannerVisible() const;
    BannerPosition bannerPosition() const { return banner_.position; }
    int bannerCreates() const { return bannerCreates_; }
    glm::vec4 bannerBackground() const { return banner_.background; }
    bool mrecVisible() const { return mrec_.created && mrec_.shown; }
    const std::string& sdkKey() const { return key_; }

  private:
    struct Pending {
        double due = 0.0;
        AdEventData data;
        bool init = false;
        bool completesLoad = false;
    };
    struct Slot {
        bool created = false;
        bool shown = false;
        bool loaded = false;
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 background{0, 0, 0, 1};
        std::string unit;
    };

    static int count(const std::array<int, kAdFormatCount>& a, AdFormat f) { return a[static_cast<int>(f)]; }
    double now() const;
    void queue(AdFormat format, AdEvent event, std::string_view unit, double delay, AdErrorCode code = {});
    /// A slot at the back of the queue, its fields reset (its strings keep their storage).
    Pending& pushPending();
    /// Takes event i off the queue and delivers it.
    void deliverAt(std::size_t i);
    void deliver(const Pending& p);
    /// Why a load must fail now (a scripted failure first, then the settings), or nothing.
    std::optional<AdErrorCode> loadFailure(AdFormat format, std::string_view unit);
    void request(AdFormat format, std::string_view unit); // counted; held until initialised
    void answerLoad(AdFormat format, std::string_view unit);
    void closeFullscreen(bool reward);
    void updatePlaceholders();

    Engine& engine_;
    LocalAdSettings settings_;
    std::string key_;
    bool initialized_ = false;
    bool initRequested_ = false;
    std::deque<InitializedHandler> initHandlers_;
    // Deques: a handler that adds a handler moves none of those being called.
    std::array<std::array<std::deque<EventHandler>, kAdEventCount>, kAdFormatCount> handlers_;
    // Events waiting, oldest first, in the first pendingCount_ slots; the slots after them keep
    // their storage for the next events, and delivering_ holds the one being delivered at each
    // nesting level, so a steady game queues and delivers without allocating.
    std::vector<Pending> pending_;
    std::size_t pendingCount_ = 0;
    std::vector<std::unique_ptr<Pending>> delivering_;
    std::size_t deliverDepth_ = 0;
    // Full-screen units with an ad ready, in slots made up front (strings with room for any
    // unit's name), so the first ad to load takes no heap.
    struct Ready {
        std::string unit;
        bool used = false; // given to a unit
        bool ready = false;
    };
    std::vector<Ready> loaded_[3];
    void setReady(AdFormat format, std::string_view unit, bool ready);
    std::array<int, kAdFormatCount> loads_{}, shows_{};
    std::array<std::deque<AdErrorCode>, kAdFormatCount> failLoads_;
    std::array<std::deque<AdErrorCode>, kAdFormatCount> failShows_;
    std::string showingUnit_;
    AdFormat showingFormat_ = AdFormat::Interstitial;
    double showingSince_ = 0.0;
    Slot banner_, mrec_;
    int bannerCreates_ = 0;
    std::vector<std::pair<AdFormat, std::string>> waitingForInit_; // loads asked for too early

    // Placeholders (windowed only).
    Ref<GameObject> overlay_;
    bool drawnBanner_ = false, drawnMRec_ = false, drawnFull_ = false;
    BannerPosition drawnBannerAt_ = BannerPosition::BottomCenter;
};

} // namespace hp
