#include "platform/services/GameConfig.h"

#include "platform/services/LinkCheck.h"
#include "platform/services/ServiceLog.h"
#include "platform/runtime/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace hp {
namespace {

using nlohmann::json;

enum class Kind {
    Name,       // non-empty text
    PackageId,  // letters, digits and underscores in dot-separated parts
    Text,       // anything, empty included
    Link,       // empty, or a link the opener accepts
    LinkPrefix, // empty, or a prefix that makes an accepted link once the package id follows
    Download,   // empty, or an http or https address
    Secret,     // empty, or printable text without spaces; never echoed in a message
    Environment, // "sandbox" or "production"
};

struct Field {
    const char* pointer;
    Kind kind;
    bool required;
    std::string& (*slot)(GameConfig&);
};

// packageId comes before the prefixes: their check appends it.
const Field kFields[] = {
    {"/productName", Kind::Name, true, [](GameConfig& c) -> std::string& { return c.productName; }},
    {"/packageId", Kind::PackageId, true, [](GameConfig& c) -> std::string& { return c.packageId; }},
    {"/links/storeWebPrefix", Kind::LinkPrefix, false,
     [](GameConfig& c) -> std::string& { return c.storeWebPrefix; }},
    {"/links/storeAppLinkPrefix", Kind::LinkPrefix, false,
     [](GameConfig& c) -> std::string& { return c.storeAppLinkPrefix; }},
    {"/links/videoChannel", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.videoChannelLink; }},
    {"/links/socialPage", Kind::Link, false, [](GameConfig& c) -> std::string& { return c.socialPageLink; }},
    {"/promotion/crossPromoLink", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.crossPromoLink; }},
    {"/promotion/downloadNow_gotolink", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.downloadNowLink; }},
    {"/promotion/downloadOtherGameImage1_Link", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.otherGameLinks[0]; }},
    {"/promotion/downloadOtherGameImage2_Link", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.otherGameLinks[1]; }},
    {"/promotion/downloadOtherGameImage3_Link", Kind::Link, false,
     [](GameConfig& c) -> std::string& { return c.otherGameLinks[2]; }},
    {"/promotion/rateme_id", Kind::Text, false, [](GameConfig& c) -> std::string& { return c.ratemeId; }},
    {"/promotion/rateme_text", Kind::Text, false, [](GameConfig& c) -> std::string& { return c.ratemeText; }},
    {"/promotion/imgDownloadOtherGame1", Kind::Text, false,
     [](GameConfig& c) -> std::string& { return c.otherGameImages[0]; }},
    {"/promotion/imgDownloadOtherGame2", Kind::Text, false,
     [](GameConfig& c) -> std::string& { return c.otherGameImages[1]; }},
    {"/promotion/imgDownloadOtherGame3", Kind::Text, false,
     [](GameConfig& c) -> std::string& { return c.otherGameImages[2]; }},
    {"/content/watercraftPackageUrl", Kind::Download, false,
     [](GameConfig& c) -> std::string& { return c.watercraftPackageUrl; }},
    {"/ads/mediationSdkKey", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.mediationSdkKey; }},
    {"/ads/InterstitialAdUnitId", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.interstitialAdUnitId; }},
    {"/ads/RewardedAdUnitId", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.rewardedAdUnitId; }},
    {"/ads/RewardedInterstitialAdUnitId", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.rewardedInterstitialAdUnitId; }},
    {"/ads/BannerAdUnitId", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.bannerAdUnitId; }},
    {"/ads/MRecAdUnitId", Kind::Secret, false, [](GameConfig& c) -> std::string& { return c.mrecAdUnitId; }},
    {"/ads/attributionAppToken", Kind::Secret, false,
     [](GameConfig& c) -> std::string& { return c.attributionAppToken; }},
    {"/ads/attributionEnvironment", Kind::Environment, false,
     [](GameConfig& c) -> std::string& { return c.attributionEnvironment; }},
};

bool isPackageId(std::string_view id) {
    std::size_t parts = 0;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t end = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        const auto word = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        if (part.empty() || (part[0] >= '0' && part[0] <= '9') ||
            !std::all_of(part.begin(), part.end(), word)) {
            return false;
        }
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

// What is wrong with `value` for a field of `kind`, or nothing.
std::optional<std::string> problemWith(Kind kind, const std::string& value, const GameConfig& sofar) {
    switch (kind) {
    case Kind::Name:
        return value.empty() ? std::optional<std::string>("is empty") : std::nullopt;
    case Kind::PackageId:
        return isPackageId(value) ? std::nullopt
                                  : std::optional<std::string>("is not a dotted name like com.maker.game");
    case Kind::Text:
        return std::nullopt;
    case Kind::Link:
        if (const auto why = value.empty() ? std::nullopt : linkRefusal(value)) {
            return "is not a link the game may open: " + std::string(*why);
        }
        return std::nullopt;
    case Kind::LinkPrefix:
        if (const auto why = value.empty() ? std::nullopt : linkRefusal(value + sofar.packageId)) {
            return "followed by the package id, is not a link the game may open: " + std::string(*why);
        }
        return std::nullopt;
    case Kind::Secret:
        if (!std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 127; })) {
            return std::string("is not printable text without spaces");
        }
        return std::nullopt;
    case Kind::Environment:
        if (value != "sandbox" && value != "production") {
            return std::string("is neither \"sandbox\" nor \"production\"");
        }
        return std::nullopt;
    case Kind::Download:
        if (const auto why = value.empty() ? std::nullopt : downloadAddressRefusal(value)) {
            return "is not an address the game may download from: " + std::string(*why);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string_view fieldName(const char* pointer) {
    return std::string_view(pointer).substr(1);
}

bool isGroup(const std::string& pointer) {
    for (const Field& f : kFields) {
        const std::string_view p = f.pointer;
        if (p.size() > pointer.size() && p.substr(0, pointer.size()) == pointer && p[pointer.size()] == '/') {
            return true;
        }
    }
    return false;
}

bool isField(const std::string& pointer) {
    return std::any_of(std::begin(kFields), std::end(kFields),
                       [&](const Field& f) { return pointer == f.pointer; });
}

// Unknown names are most often typos of known ones, which would otherwise be silently unset.
void reportUnknown(const std::string& file, const json& object, const std::string& pointer) {
    for (const auto& [name, value] : object.items()) {
        const std::string child = pointer + "/" + name;
        if (isField(child)) {
            continue;
        }
        if (isGroup(child)) {
            if (value.is_object()) {
                reportUnknown(file, value, child);
            } else {
                services::log().error("{}: {}: expected an object, found {}; its settings are left unset",
                                      file, child.substr(1), value.type_name());
            }
            continue;
        }
        services::log().warn("{}: {}: unknown field, ignored", file, child.substr(1));
    }
}

} // namespace

std::string GameConfig::storeWebLink() const {
    return storeWebPrefix.empty() ? "" : storeWebPrefix + packageId;
}

std::string GameConfig::storeAppLink() const {
    return storeAppLinkPrefix.empty() ? "" : storeAppLinkPrefix + packageId;
}

namespace {
GameConfig readConfig(const std::filesystem::path& path) {
    GameConfig config;
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        services::log().error("{}: cannot read: {}; using the built-in settings", file, std::strerror(errno));
        return config;
    }
    std::string problem;
    auto parsed = parseJsonStream(in, problem, false);
    if (!parsed) {
        services::log().error("{}: {}; using the built-in settings", file, problem);
        return config;
    }
    json root = std::move(*parsed);
    if (!root.is_object()) {
        services::log().error("{}: expected an object at the top, found {}; using the built-in settings",
                              file, root.type_name());
        return config;
    }

    GameConfig defaults;
    for (const Field& f : kFields) {
        const json::json_pointer pointer(f.pointer);
        const std::string_view name = fieldName(f.pointer);
        std::string& slot = f.slot(config);
        // A group of the wrong type is reported once, by reportUnknown.
        const json::json_pointer parent = pointer.parent_pointer();
        if (!parent.empty() && root.contains(parent) && !root.at(parent).is_object()) {
            continue;
        }
        const auto keep = [&](std::string_view problem) {
            const std::string& fallback = f.slot(defaults);
            if (fallback.empty()) {
                services::log().error("{}: {}: {}; left unset", file, name, problem);
            } else {
                services::log().error("{}: {}: {}; using \"{}\"", file, name, problem, fallback);
            }
        };
        if (!root.contains(pointer)) {
            if (f.required) {
                keep("missing");
            }
            continue;
        }
        const json& value = root.at(pointer);
        if (!value.is_string()) {
            keep(std::string("expected text, found ") + value.type_name());
            continue;
        }
        const std::string text = value.get<std::string>();
        if (const auto problem = problemWith(f.kind, text, config)) {
            keep(*problem);
            continue;
        }
        slot = text;
    }
    reportUnknown(file, root, "");
    return config;
}
} // namespace

GameConfig GameConfig::load(const std::filesystem::path& path) {
    // A file may fail in ways no check foresaw; the game still starts, on the built-in settings.
    try {
        return readConfig(path);
    } catch (const std::exception& e) {
        services::log().error("{}: cannot be read: {}; using the built-in settings", path.string(), e.what());
        return GameConfig{};
    }
}

} // namespace hp
