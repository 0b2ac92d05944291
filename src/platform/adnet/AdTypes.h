#pragma once
// What the ad network and the attribution service hand the game with their events. Values the
// game copies (revenue, network, unit, placement) are named; the rest stays inside the network.
#include <cstdint>
#include <string>
#include <string_view>

namespace hp {

/// The advertisement formats the game wires.
enum class AdFormat : std::uint8_t { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
inline constexpr int kAdFormatCount = 5;

/// The network's events, per format (not every format raises every event).
enum class AdEvent : std::uint8_t {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RevenuePaid,
    RewardReceived,
};
inline constexpr int kAdEventCount = 8;

/// Where the network lays out a banner or a medium rectangle.
enum class BannerPosition : std::uint8_t {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

/// Why a load or a show did not happen; log lines print it by name (adErrorName).
enum class AdErrorCode : std::uint8_t {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    NotInitialized,
    InvalidSdkKey,
    InvalidAdUnitId,
    AdNotReady,
    FullscreenAdAlreadyShowing,
};

std::string_view adErrorName(AdErrorCode code) noexcept;
std::string_view adFormatName(AdFormat format) noexcept;

/// The impression an event is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0.0; ///< US dollars for this impression; 0 until it is paid
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// Everything one event carries; the fields that do not apply stay empty.
struct AdEventData {
    AdFormat format = AdFormat::Interstitial;
    AdEvent event = AdEvent::Loaded;
    AdInfo info;
    AdError error;
    AdReward reward;
};

/// What initialisation hands back.
struct AdSdkConfiguration {
    std::string countryCode;
    bool testMode = false;
};

} // namespace hp
