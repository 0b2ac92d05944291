#pragma once
// The game's own settings from assets/config/game.json: its names, and the links and addresses
// the front end opens. Links are never built into the code; an empty one means "unset" and the
// control that would open it does nothing.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace hp {

struct GameConfig {
    /// The file's place inside the asset folder.
    static constexpr std::string_view kPath = "config/game.json";

    std::string productName = "Harbor Pilot";
    std::string packageId = "com.harborpilot.game"; ///< reverse-domain name, appended to store links

    // Opened in the system browser.
    std::string storeWebPrefix; ///< the store's web page for a game, up to its package id
    std::string
        storeAppLinkPrefix;       ///< the store's app link up to the package id, e.g. "market://details?id="
    std::string videoChannelLink; ///< the maker's video channel, asking to confirm a subscription
    std::string socialPageLink;   ///< the maker's page on the social network

    // Cross-promotion, read by the front end under the game's own setting names.
    std::string crossPromoLink;                ///< "crossPromoLink": store link of the promoted game
    std::string downloadNowLink;               ///< "downloadNow_gotolink"
    std::array<std::string, 3> otherGameLinks; ///< "downloadOtherGameImage1_Link" to "..3_Link"
    std::string ratemeId;                      ///< "rateme_id": "0" pays coins for rating
    std::string ratemeText;                    ///< "rateme_text": promotion text, shown when set

    /// "imgDownloadOtherGame": the promotion pictures (sprite names) of tiles 1 to 3.
    std::array<std::string, 3> otherGameImages;

    std::string watercraftPackageUrl; ///< content package fetched through the download cache

    // Outside advertising services. Keys and tokens are read here and handed to the services;
    // nothing ever logs them whole (ads/SettingMask.h), and a bad one is reported by name only.
    std::string mediationSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string rewardedInterstitialAdUnitId;
    std::string bannerAdUnitId;
    std::string mrecAdUnitId;
    std::string attributionAppToken;
    std::string attributionEnvironment = "sandbox"; ///< "sandbox" or "production"

    /// The game's page on the store's web site (empty when the prefix is unset).
    std::string storeWebLink() const;
    /// The store's app link for the game (empty when the prefix is unset).
    std::string storeAppLink() const;

    /// Never fails. A file that cannot be read or parsed gives the defaults above with one logged
    /// line; each bad or unknown field gives one line naming the file and the field, and a bad
    /// field keeps its default.
    static GameConfig load(const std::filesystem::path& file);
};

} // namespace hp
