/*
 * Plays the ad network inside the process with one queue of timed events. A load passes through
 * request, answerLoad and queue, while show and closeFullscreen change the showing state at once
 * and queue the events that report it. Handlers run only from pollInput and flush, by way of
 * deliverAt and deliver. Banner and rectangle calls set flags, and updatePlaceholders compares
 * these with what was last drawn before it rebuilds the overlay.
 */
#include "platform/adnet/LocalMediationSdk.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>

namespace hp {
namespace {

// These are enumerators 0 to 2, which is why loaded_ has three entries: a format must pass this
// test before it is used as an index there.
bool isFullscreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

bool isRewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

// Keys are long runs of letters, digits and underscores; unit identifiers 16 lowercase hex
// digits. Anything else (the placeholder text of an unconfigured unit, say) is refused.
bool wellFormedKey(std::string_view key) {
    return key.size() >= 32 && key.size() <= 128 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// Upper-case digits and other lengths fail: 15 characters, or an "A" among 16, give
// InvalidAdUnitId in loadFailure.
bool wellFormedUnit(std::string_view unit) {
    return unit.size() == 16 && std::all_of(unit.begin(), unit.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Where a placement sits on the screen: anchor (and pivot) as fractions of the screen.
glm::vec2 anchorOf(BannerPosition p) {
    // As both anchor and pivot, the pair keeps the box on the screen: TopRight gives {1, 1}, which
    // puts the box's top right corner on the screen's, so it extends left and down.
    switch (p) {
    case BannerPosition::TopLeft:
        return {0.0f, 1.0f};
    case BannerPosition::TopCenter:
        return {0.5f, 1.0f};
    case BannerPosition::TopRight:
        return {1.0f, 1.0f};
    case BannerPosition::Centered:
        return {0.5f, 0.5f};
    case BannerPosition::CenterLeft:
        return {0.0f, 0.5f};
    case BannerPosition::CenterRight:
        return {1.0f, 0.5f};
    case BannerPosition::BottomLeft:
        return {0.0f, 0.0f};
    case BannerPosition::BottomCenter:
        return {0.5f, 0.0f};
    case BannerPosition::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.0f};
}

} // namespace

std::string_view adErrorName(AdErrorCode code) noexcept {
    switch (code) {
    case AdErrorCode::Unspecified:
        return "Unspecified";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NotInitialized:
        return "NotInitialized";
    case AdErrorCode::InvalidSdkKey:
        return "InvalidSdkKey";
    case AdErrorCode::InvalidAdUnitId:
        return "InvalidAdUnitId";
    case AdErrorCode::AdNotReady:
        return "AdNotReady";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    }
    return "Unspecified";
}

std::string_view adFormatName(AdFormat format) noexcept {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::RewardedInterstitial:
        return "rewarded interstitial";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::MRec:
        return "medium rectangle";
    }
    return "?";
}

LocalMediationSdk::LocalMediationSdk(Engine& engine, LocalAdSettings settings)
    : engine_(engine), settings_(settings) {
    banner_.position = BannerPosition::BottomCenter;
    // Queue slots made now, with room for any unit's name, so the first ad events of a level
    // take no heap: a slot keeps its strings' storage from event to event.
    constexpr std::size_t kSlots = 16, kDepth = 4, kName = 64;
    auto roomy = [](Pending& p) {
        for (std::string* s : {&p.data.info.adUnitId, &p.data.info.networkName, &p.data.info.placement,
                               &p.data.error.message, &p.data.reward.label})
            s->reserve(kName);
    };
    // These are spare slots, not events: pendingCount_ stays 0. A seventeenth waiting event makes
    // pushPending grow the vector.
    pending_.resize(kSlots);
    for (Pending& p : pending_)
        roomy(p);
    for (std::size_t i = 0; i < kDepth; ++i)
        roomy(*delivering_.emplace_back(std::make_unique<Pending>()));
    for (auto& slots : loaded_) {
        slots.resize(4);
        for (Ready& r : slots)
            r.unit.reserve(kName);
    }
    banner_.unit.reserve(kName);
    showingUnit_.reserve(kName);
}

LocalMediationSdk::~LocalMediationSdk() = default;

double LocalMediationSdk::now() const {
    return engine_.time().realtimeSinceStartup;
}

// The initialised event goes out once, so a handler must be added before its delivery to be
// called.
void LocalMediationSdk::addInitializedHandler(InitializedHandler handler) {
    initHandlers_.push_back(std::move(handler));
}

void LocalMediationSdk::setSdkKey(std::string key) {
    key_ = std::move(key);
}

// Only the first call queues the event. The key is not checked here: initialisation succeeds with
// a malformed one, and the loads then fail with InvalidSdkKey.
void LocalMediationSdk::initialize() {
    if (initRequested_) return;
    initRequested_ = true;
    Pending& p = pushPending();
    p.due = now() + settings_.initSeconds;
    p.init = true;
}

void LocalMediationSdk::addHandler(AdFormat format, AdEvent event, EventHandler handler) {
    handlers_[static_cast<int>(format)][static_cast<int>(event)].push_back(std::move(handler));
}

int LocalMediationSdk::handlerCount(AdFormat format, AdEvent event) const {
    return static_cast<int>(handlers_[static_cast<int>(format)][static_cast<int>(event)].size());
}

// The reference holds only until the next push, which may grow the vector and move its slots.
// Fields are reset one by one because assigning a fresh Pending could give up the strings'
// storage.
LocalMediationSdk::Pending& LocalMediationSdk::pushPending() {
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    Pending& p = pending_[pendingCount_++];
    p.due = 0.0;
    p.init = p.completesLoad = false;
    AdEventData& d = p.data;
    d.format = AdFormat::Interstitial;
    d.event = AdEvent::Loaded;
    d.info.adUnitId.clear();
    d.info.networkName.clear();
    d.info.placement.clear();
    d.info.revenue = 0.0;
    d.error.code = AdErrorCode::Unspecified;
    d.error.message.clear();
    d.reward.label.clear();
    d.reward.amount = 0;
    return p;
}

// The unit is copied, so the caller may clear its string afterwards. Due time and revenue are
// fixed here; later changes to the settings leave waiting events as they are.
void LocalMediationSdk::queue(AdFormat format, AdEvent event, std::string_view unit, double delay,
                              AdErrorCode code) {
    Pending& p = pushPending();
    p.due = now() + delay;
    p.data.format = format;
    p.data.event = event;
    p.data.info.adUnitId.assign(unit);
    p.data.info.networkName.assign("LocalNetwork");
    p.data.error.code = code;
    if (event == AdEvent::RevenuePaid) p.data.info.revenue = settings_.revenueUsd;
    if (event == AdEvent::RewardReceived) {
        p.data.reward.label.assign("coins");
        p.data.reward.amount = 1;
    }
}

// A scripted failure is used up by the load it fails and takes precedence over a malformed key or
// unit. For a load held until initialisation, the key that counts is the one set by then.
std::optional<AdErrorCode> LocalMediationSdk::loadFailure(AdFormat format, std::string_view unit) {
    if (auto& scripted = failLoads_[static_cast<int>(format)]; !scripted.empty()) {
        const AdErrorCode code = scripted.front();
        scripted.pop_front();
        return code;
    }
    if (!wellFormedKey(key_)) return AdErrorCode::InvalidSdkKey;
    if (!wellFormedUnit(unit)) return AdErrorCode::InvalidAdUnitId;
    return std::nullopt;
}

// Other formats are ignored here, as createBanner and createMRec call request themselves.
void LocalMediationSdk::load(AdFormat format, std::string_view unit) {
    if (isFullscreen(format)) request(format, unit);
}

void LocalMediationSdk::request(AdFormat format, std::string_view unit) {
    ++loads_[static_cast<int>(format)];
    // Like a real network, a load asked for before initialisation waits for it.
    if (!initialized_) {
        waitingForInit_.emplace_back(format, std::string(unit));
        return;
    }
    answerLoad(format, unit);
}

// The outcome is decided now and announced after the latency. By default, a load and initialize
// both called at 0 s lead to an answer here at about 0.2 s and an event at about 0.7 s.
void LocalMediationSdk::answerLoad(AdFormat format, std::string_view unit) {
    const std::optional<AdErrorCode> failure = loadFailure(format, unit);
    queue(format, failure ? AdEvent::LoadFailed : AdEvent::Loaded, unit, settings_.loadSeconds,
          failure.value_or(AdErrorCode::Unspecified));
    // The last slot is the one queue just filled. The mark makes deliver set the unit ready when
    // the event goes out, not before.
    pending_[pendingCount_ - 1].completesLoad = !failure && isFullscreen(format);
}

bool LocalMediationSdk::isReady(AdFormat format, std::string_view unit) const {
    if (!isFullscreen(format)) return false;
    for (const Ready& r : loaded_[static_cast<int>(format)])
        if (r.used && r.unit == unit) return r.ready && showingUnit_.empty();
    return false;
}

// A slot stays with its unit once given, so a unit that is shown and loaded again reuses it. Slots
// are added only when none is free.
void LocalMediationSdk::setReady(AdFormat format, std::string_view unit, bool ready) {
    auto& slots = loaded_[static_cast<int>(format)];
    for (Ready& r : slots)
        if (r.used && r.unit == unit) {
            r.ready = ready;
            return;
        }
    for (Ready& r : slots)
        if (!r.used) {
            r.unit.assign(unit);
            r.used = true;
            r.ready = ready;
            return;
        }
    slots.push_back({std::string(unit), true, ready});
}

void LocalMediationSdk::show(AdFormat format, std::string_view unit) {
    ++shows_[static_cast<int>(format)];
    if (!isFullscreen(format)) return;
    AdErrorCode code = AdErrorCode::Unspecified;
    bool fail = false;
    // The order of the tests matters. A scripted failure comes first and leaves readiness alone.
    // The showing test must precede isReady, which is also false while an ad shows and would turn
    // FullscreenAdAlreadyShowing into AdNotReady.
    if (auto& scripted = failShows_[static_cast<int>(format)]; !scripted.empty()) {
        code = scripted.front();
        scripted.pop_front();
        fail = true;
    } else if (!showingUnit_.empty()) {
        code = AdErrorCode::FullscreenAdAlreadyShowing;
        fail = true;
    } else if (!isReady(format, unit)) {
        code = AdErrorCode::AdNotReady;
        fail = true;
    }
    if (fail) {
        queue(format, AdEvent::DisplayFailed, unit, 0.0, code);
        return;
    }
    setReady(format, unit, false); // one ad, one impression
    showingUnit_.assign(unit);
    showingFormat_ = format;
    showingSince_ = now();
    queue(format, AdEvent::Displayed, unit, 0.0);
    queue(format, AdEvent::RevenuePaid, unit, 0.0);
    updatePlaceholders();
}

// The reward is queued before Hidden, so its handlers hear of it first. The unit is cleared last
// because both events carry it.
void LocalMediationSdk::closeFullscreen(bool reward) {
    if (showingUnit_.empty()) return;
    if (reward && isRewarded(showingFormat_))
        queue(showingFormat_, AdEvent::RewardReceived, showingUnit_, 0.0);
    queue(showingFormat_, AdEvent::Hidden, showingUnit_, 0.0);
    showingUnit_.clear();
    updatePlaceholders();
}

void LocalMediationSdk::closeShowing() {
    closeFullscreen(true);
}

// A full-screen format must be the very one on screen, and a banner or rectangle both created and
// shown; otherwise the tap is dropped without an event.
void LocalMediationSdk::click(AdFormat format) {
    if (isFullscreen(format) && (showingUnit_.empty() || showingFormat_ != format)) return;
    if (format == AdFormat::Banner && !bannerVisible()) return;
    if (format == AdFormat::MRec && !mrecVisible()) return;
    const std::string unit = isFullscreen(format)         ? showingUnit_
                             : format == AdFormat::Banner ? banner_.unit
                                                          : mrec_.unit;
    queue(format, AdEvent::Clicked, unit, 0.0);
}

void LocalMediationSdk::payRevenue(AdFormat format, double usd) {
    const std::string unit = format == AdFormat::Banner ? banner_.unit
                             : format == AdFormat::MRec ? mrec_.unit
                                                        : showingUnit_;
    queue(format, AdEvent::RevenuePaid, unit, 0.0);
    // Replaces the configured amount that queue has just put into this last slot.
    pending_[pendingCount_ - 1].data.info.revenue = usd;
}

// Failures add up in call order: two with NoFill, then one with NetworkError, fail the next three
// loads in that sequence. A count of 0 or less adds nothing.
void LocalMediationSdk::failNextLoads(AdFormat format, int count, AdErrorCode code) {
    for (int i = 0; i < count; ++i)
        failLoads_[static_cast<int>(format)].push_back(code);
}

void LocalMediationSdk::failNextShow(AdFormat format, AdErrorCode code) {
    failShows_[static_cast<int>(format)].push_back(code);
}

// Banners ---------------------------------------------------------------------------------------

bool LocalMediationSdk::bannerVisible() const {
    return banner_.created && banner_.shown;
}

void LocalMediationSdk::setBannerBackgroundColor(std::string_view unit, glm::vec4 rgba) {
    banner_.unit.assign(unit);
    banner_.background = rgba;
}

// The shown flag is left alone, so if showBanner came first the banner appears on creation. Each
// call asks for a load, also for a banner that exists.
void LocalMediationSdk::createBanner(std::string_view unit, BannerPosition position) {
    banner_.unit.assign(unit);
    banner_.position = position;
    banner_.created = true;
    ++bannerCreates_;
    request(AdFormat::Banner, banner_.unit);
    updatePlaceholders();
}

void LocalMediationSdk::showBanner(std::string_view unit) {
    banner_.unit.assign(unit);
    banner_.shown = true;
    updatePlaceholders();
}

void LocalMediationSdk::hideBanner(std::string_view) {
    banner_.shown = false;
    updatePlaceholders();
}

void LocalMediationSdk::destroyBanner(std::string_view) {
    banner_.created = false;
    banner_.shown = false;
    updatePlaceholders();
}

// Unlike a banner, the rectangle starts hidden even if showMRec came first.
void LocalMediationSdk::createMRec(std::string_view unit, BannerPosition position) {
    mrec_.unit = std::string(unit);
    mrec_.position = position;
    mrec_.created = true;
    mrec_.shown = false;
    request(AdFormat::MRec, mrec_.unit);
}

void LocalMediationSdk::showMRec(std::string_view) {
    mrec_.shown = true;
    updatePlaceholders();
}

void LocalMediationSdk::hideMRec(std::string_view) {
    mrec_.shown = false;
    updatePlaceholders();
}

// Delivery --------------------------------------------------------------------------------------

void LocalMediationSdk::deliver(const Pending& p) {
    if (p.init) {
        // Set before the held loads are answered and the handlers run, so a load requested by a
        // handler is answered directly instead of joining a list that is read only here.
        initialized_ = true;
        auto waiting = std::move(waitingForInit_);
        waitingForInit_.clear();
        for (auto& [format, unit] : waiting)
            answerLoad(format, unit);
        const AdSdkConfiguration config{"", true};
        // Those there now: a handler may add handlers (a deque keeps the running one in place).
        for (std::size_t i = 0, n = initHandlers_.size(); i < n; ++i)
            initHandlers_[i](config);
        return;
    }
    // Marked ready before the handlers run, so a Loaded handler can call show straight away.
    if (p.completesLoad) setReady(p.data.format, p.data.info.adUnitId, true);
    // Those there now: a handler may add handlers, which hear only later events.
    const auto& handlers = handlers_[static_cast<int>(p.data.format)][static_cast<int>(p.data.event)];
    for (std::size_t i = 0, n = handlers.size(); i < n; ++i)
        handlers[i](p.data);
}

// The event leaves the queue before its handlers run, so they can queue more. With A, B, C, D
// waiting and i = 1, B is swapped out, rotate gives A, C, D and the spare slot, and the count
// drops to 3: order is kept and the spare lies behind the waiting events.
void LocalMediationSdk::deliverAt(std::size_t i) {
    if (deliverDepth_ == delivering_.size()) delivering_.push_back(std::make_unique<Pending>());
    Pending& p = *delivering_[deliverDepth_];
    // Swapped, not copied: the slot keeps the delivered one's storage for a later event.
    std::swap(p, pending_[i]);
    std::rotate(pending_.begin() + static_cast<std::ptrdiff_t>(i), pending_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_));
    --pendingCount_;
    // Steps back one level on leaving, also by an exception. A nested delivery takes the next
    // slot, so it does not overwrite the data an outer handler is reading.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{++deliverDepth_};
    deliver(p);
}

void LocalMediationSdk::pollInput() {
    // Closing comes before the count is taken, so its events go out in this same call. With 3
    // seconds set, an ad shown at 10 s closes at the first poll from 13 s on.
    if (!showingUnit_.empty() && settings_.showSeconds > 0.0 &&
        now() - showingSince_ >= settings_.showSeconds)
        closeFullscreen(true);
    // Only what was due before this frame began; events queued by handlers wait for a later one.
    const double t = now();
    std::size_t n = pendingCount_;
    // After a delivery the later events move down one, so i stays and n shrinks. With due times
    // 0.1, 0.9, 0.2 and t = 0.5, the first and third go out and the second stays.
    for (std::size_t i = 0; i < n;) {
        if (pending_[i].due <= t) {
            deliverAt(i);
            --n;
        } else {
            ++i;
        }
    }
}

// What handlers queue meanwhile is delivered too, so this returns only once they stop queueing.
// Events go out in queue order, not by due time.
void LocalMediationSdk::flush() {
    while (pendingCount_ > 0)
        deliverAt(0);
}

void LocalMediationSdk::sceneLoaded() {
    updatePlaceholders();
}

// Placeholders ----------------------------------------------------------------------------------

namespace {

GameObject& placeholder(Engine& engine, GameObject& parent, const char* name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec4 colour) {
    GameObject& go = engine.createObject(name, &parent.transform());
    go.setLayer(Layers::UI);
    auto& rt = go.addComponent<RectTransform>();
    // With both anchors at one point, the size delta is the box's full size.
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    rt.setPivot(anchor);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition({0, 0});
    auto& img = go.addComponent<Image>();
    img.setColor(colour);
    img.setRaycastTarget(false);
    GameObject& label = engine.createObject("Label", &go.transform());
    label.setLayer(Layers::UI);
    auto& lrt = label.addComponent<RectTransform>();
    lrt.setAnchorMin({0, 0});
    lrt.setAnchorMax({1, 1});
    lrt.setSizeDelta({0, 0});
    auto& text = label.addComponent<Text>();
    text.setText("Ad");
    text.setFontSize(size.y > 100 ? 48 : 24);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setColor({1, 0.85f, 0.1f, 1});
    text.setRaycastTarget(false);
    return go;
}

} // namespace

void LocalMediationSdk::updatePlaceholders() {
    if (!settings_.drawPlaceholders) return;
    const bool full = !showingUnit_.empty();
    const bool banner = bannerVisible();
    const bool mrec = mrecVisible();
    GameObject* root = overlay_.get();
    // A null root fails this test, so an overlay lost with its scene is built again if something
    // is visible.
    if (root && full == drawnFull_ && banner == drawnBanner_ && mrec == drawnMRec_ &&
        banner_.position == drawnBannerAt_)
        return;
    if (root) engine_.destroy(*root); // calls can come from inside a frame's updates
    drawnFull_ = full;
    drawnBanner_ = banner;
    drawnMRec_ = mrec;
    drawnBannerAt_ = banner_.position;
    overlay_ = nullptr;
    if (!full && !banner && !mrec) return;
    GameObject& go = engine_.createObject("AdPlaceholders");
    go.setLayer(Layers::UI);
    engine_.dontDestroyOnLoad(go);
    auto& canvas = go.addComponent<Canvas>();
    canvas.setSortingOrder(1000); // above the game's own canvases, like a network's view
    // Each colour channel is raised by 0.25, so a black background shows as {0.25, 0.25, 0.25},
    // and the box is opaque whatever the background's alpha.
    if (banner)
        placeholder(
            engine_, go, "Banner", anchorOf(banner_.position), {320, 50},
            {banner_.background.r + 0.25f, banner_.background.g + 0.25f, banner_.background.b + 0.25f, 1});
    if (mrec) placeholder(engine_, go, "MRec", anchorOf(mrec_.position), {300, 250}, {0.25f, 0.25f, 0.3f, 1});
    if (full) {
        GameObject& f =
            placeholder(engine_, go, "Fullscreen", {0.5f, 0.5f}, {0, 0}, {0.1f, 0.1f, 0.12f, 0.95f});
        // The box was made with no size at the centre; anchors at opposite corners stretch it over
        // the whole canvas. Its zero height also gave the label size 24, hence the 72 below.
        auto* rt = f.getComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        if (auto* label = f.transform().child(0)) label->gameObject().getComponent<Text>()->setFontSize(72);
        // Taps land on the advertisement, not on the game's buttons under it.
        f.getComponent<Image>()->setRaycastTarget(true);
    }
    overlay_ = &go;
}

} // namespace hp
