#pragma once
// The ad network as the game sees it: set a key, initialise, load and show full-screen formats by
// unit identifier, lay out a banner and a medium rectangle, and hear about all of it through
// events. Every call is made on the main thread and every event arrives there, in a later frame
// than the call that caused it.
#include "platform/adnet/AdTypes.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace hp {

class MediationSdk {
  public:
    using InitializedHandler = std::function<void(const AdSdkConfiguration&)>;
    using EventHandler = std::function<void(const AdEventData&)>;

    virtual ~MediationSdk() = default;

    virtual void addInitializedHandler(InitializedHandler handler) = 0;
    virtual void setSdkKey(std::string key) = 0;
    /// Completes later with the initialised event.
    virtual void initialize() = 0;
    virtual bool initialized() const = 0;

    /// Handlers run in the order they were added.
    virtual void addHandler(AdFormat format, AdEvent event, EventHandler handler) = 0;

    // Interstitial, rewarded and rewarded interstitial. A load ends in Loaded or LoadFailed; a
    // show ends in Hidden or DisplayFailed.
    virtual void load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool isReady(AdFormat format, std::string_view adUnitId) const = 0;
    virtual void show(AdFormat format, std::string_view adUnitId) = 0;

    // Banner: after showBanner and createBanner (either order) it is visible at the position.
    virtual void setBannerBackgroundColor(std::string_view adUnitId, glm::vec4 rgba) = 0;
    virtual void createBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void showBanner(std::string_view adUnitId) = 0;
    virtual void hideBanner(std::string_view adUnitId) = 0;
    virtual void destroyBanner(std::string_view adUnitId) = 0;

    // Medium rectangle: created hidden.
    virtual void createMRec(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void showMRec(std::string_view adUnitId) = 0;
    virtual void hideMRec(std::string_view adUnitId) = 0;
};

} // namespace hp
