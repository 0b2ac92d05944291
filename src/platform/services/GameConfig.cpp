/*
 * Fills a GameConfig from a JSON file, checking each value by its kind before it replaces the
 * built-in default. One flat table, kFields, ties a place in the file to a check and to the member
 * that takes the text. makeTable() turns those rows into nested FieldTables whose handlers run
 * readSetting(), which asks problemWith() and then either stores the value or reports through
 * keepDefault(). Messages gather in a LoadContext that load() logs at the end, so a bad setting
 * costs only itself, while an unreadable file gives the defaults as a whole. Row order matters,
 * because prefixes are checked against the package id read before them.
 */
#include "platform/services/GameConfig.h"

#include "platform/services/LinkCheck.h"
#include "platform/services/ServiceLog.h"
#include "platform/runtime/FieldTable.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LoadContext.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace hp {
namespace {

using nlohmann::json;

// Selects the check in problemWith(). Name, PackageId and Environment refuse empty text, so an
// empty value there keeps the default; the other kinds take empty as "unset".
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

// One row per setting. The slot function returns a reference into whichever GameConfig it is
// given, so the same row stores into the config being loaded and, in keepDefault(), reads the
// default out of a fresh one.
struct Field {
    // Must start with a slash and name at most one group: splitPointer() drops the first character
    // and cuts at the next slash, so a deeper path would leave a slash inside the key.
    const char* pointer;
    Kind kind;
    // Has an effect on top-level rows only; the missing-key check in makeTable() skips rows that
    // belong to a group.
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

// Walks the text part by part. In "com.maker.game" the parts start at 0, 4 and 10; after the last
// one start becomes 15, past the size of 14, and the loop ends with three parts.
bool isPackageId(std::string_view id) {
    std::size_t parts = 0;
    std::size_t start = 0;
    // Runs once more when start equals the size, so that a trailing dot is caught: "com." gives an
    // empty second part at 4 and is refused. Empty text gets one pass and fails the same way.
    while (start <= id.size()) {
        // With no dot left, find() gives npos, which min() turns into the end of the text.
        const std::size_t end = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        const auto word = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        // The empty test comes first because part[0] may not be read on an empty part.
        if (part.empty() || (part[0] >= '0' && part[0] <= '9') ||
            !std::all_of(part.begin(), part.end(), word)) {
            return false;
        }
        ++parts;
        start = end + 1;
    }
    // A single word such as "game" is refused even though its characters are fine.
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
        // A prefix is no complete link by itself, so it is judged joined to the package id, just
        // as storeWebLink() and storeAppLink() join them. If the file's id was refused, the
        // default id is still in place and is used here.
        if (const auto why = value.empty() ? std::nullopt : linkRefusal(value + sofar.packageId)) {
            return "followed by the package id, is not a link the game may open: " + std::string(*why);
        }
        return std::nullopt;
    case Kind::Secret:
        // Accepts codes 33 to 126. Bytes of non-ASCII text fail whether char is signed (negative)
        // or unsigned (above 126). The message leaves out the value, since it may be a key.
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

// A bad or missing setting keeps its default, and its line says which.
void keepDefault(const Field& f, const std::string& problem, LoadContext& ctx) {
    // A fresh object supplies the member's initial value; the config being loaded is not touched.
    // A missing productName thus reports: missing; using "Harbor Pilot".
    GameConfig defaults;
    const std::string& fallback = f.slot(defaults);
    ctx.error(problem + (fallback.empty() ? "; left unset" : "; using \"" + fallback + "\""));
}

// The type is tested before get<std::string>(), which throws on anything but text. The slot is
// written last, so a refused value never reaches the config.
void readSetting(const Field& f, GameConfig& config, const json& value, LoadContext& ctx) {
    if (!value.is_string()) return keepDefault(f, std::string("expected text, found ") + value.type_name(), ctx);
    const std::string text = value.get<std::string>();
    if (const auto problem = problemWith(f.kind, text, config)) return keepDefault(f, *problem, ctx);
    f.slot(config) = text;
}

// "/links/socialPage" as its group ("links", or "" at the top) and its key ("socialPage").
std::pair<std::string, std::string> splitPointer(const char* pointer) {
    const std::string_view p = std::string_view(pointer).substr(1);
    const auto slash = p.find('/');
    if (slash == std::string_view::npos) return {{}, std::string(p)};
    return {std::string(p.substr(0, slash)), std::string(p.substr(slash + 1))};
}

// The file's table: the top-level settings and one nested table per group ("links", "ads"),
// in the order of kFields, so the package id is read before the prefixes that append it.
FieldTable<GameConfig> makeTable() {
    // First pass: build each group's table in full. groupOf() searches again on every use because
    // emplace_back() may move the elements and leave an earlier pointer dangling.
    std::vector<std::pair<std::string, FieldTable<GameConfig>>> groups;
    const auto groupOf = [&groups](const std::string& name) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
        return it == groups.end() ? nullptr : &it->second;
    };
    for (const Field& f : kFields) {
        const auto [group, key] = splitPointer(f.pointer);
        if (group.empty()) continue;
        if (!groupOf(group)) groups.emplace_back(group, FieldTable<GameConfig>("expected an object"));
        // Capturing the row by reference is sound because kFields has static storage and outlives
        // the table.
        groupOf(group)->field(key, [&f](GameConfig& c, const json& v, LoadContext& ctx) { readSetting(f, c, v, ctx); });
    }

    FieldTable<GameConfig> root("expected an object");
    // Groups already on the root table, so a group with many rows, such as "ads", is registered
    // once, at the place of its first row.
    std::vector<std::string> placed;
    for (const Field& f : kFields) {
        const auto [group, key] = splitPointer(f.pointer);
        if (group.empty()) {
            root.field(key, [&f](GameConfig& c, const json& v, LoadContext& ctx) { readSetting(f, c, v, ctx); });
        } else if (std::find(placed.begin(), placed.end(), group) == placed.end()) {
            placed.push_back(group);
            // The handler keeps its own copy because groups is gone once makeTable() returns. The
            // copy is complete only because the first pass has already added every row.
            root.field(group, [table = *groupOf(group)](GameConfig& c, const json& v, LoadContext& ctx) {
                if (!v.is_object())
                    return ctx.error(std::string("expected an object, found ") + v.type_name() +
                                     "; its settings are left unset");
                table.read(v, c, ctx);
            });
        }
    }
    // Only top-level settings are required; a missing one keeps its default and says which.
    root.check([](GameConfig&, const json& j, LoadContext& ctx) {
        // A key that is present but bad is skipped here, as readSetting() has already reported it.
        for (const Field& f : kFields) {
            const auto [group, key] = splitPointer(f.pointer);
            if (!f.required || !group.empty() || j.contains(key)) continue;
            // Gives the message its field, since the text "missing" alone does not say which one.
            LoadContext::FieldScope at(ctx, key);
            keepDefault(f, "missing", ctx);
        }
    });
    return root;
}

} // namespace

// An unset prefix gives an empty link, not a bare package id that would look like a set one.
std::string GameConfig::storeWebLink() const {
    return storeWebPrefix.empty() ? "" : storeWebPrefix + packageId;
}

std::string GameConfig::storeAppLink() const {
    return storeAppLinkPrefix.empty() ? "" : storeAppLinkPrefix + packageId;
}

namespace {
// Each early return leaves config as constructed, so the caller gets the defaults and one message.
GameConfig readConfig(const std::filesystem::path& path, LoadContext& ctx) {
    GameConfig config;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ctx.error(std::string("cannot read: ") + std::strerror(errno) + "; using the built-in settings");
        return config;
    }
    std::string problem;
    auto root = parseJsonStream(in, problem, false);
    if (!root) {
        ctx.error("not valid JSON: " + problem + "; using the built-in settings");
        return config;
    }
    // Valid JSON may still be a list or a bare number, which has no settings to look up.
    if (!root->is_object()) {
        ctx.error(std::string("expected an object at the top, found ") + root->type_name() +
                  "; using the built-in settings");
        return config;
    }
    // Built on the first load that gets this far and then reused; config and context are passed to
    // each read, so the table holds nothing of a particular load.
    static const FieldTable<GameConfig> table = makeTable();
    table.read(*root, config, ctx);
    return config;
}
} // namespace

GameConfig GameConfig::load(const std::filesystem::path& path) {
    LoadContext ctx(path.string());
    GameConfig config;
    // A file may fail in ways no check foresaw; the game still starts, on the built-in settings.
    try {
        // The assignment happens only if readConfig() returns, so an exception halfway discards
        // the settings read up to then.
        config = readConfig(path, ctx);
    } catch (const std::exception& e) {
        ctx.error(std::string("cannot be read: ") + e.what() + "; using the built-in settings");
        config = GameConfig{};
    }
    // Placed after the try block so that messages gathered before an exception are logged too.
    for (const std::string& line : ctx.errors())
        services::log().error("{}", line);
    return config;
}

} // namespace hp
