#include "game/ads/ContentPackage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/runtime/FieldTable.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LoadContext.h"

namespace hp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The only components a package may bring: what a model shown on the water needs to look, float
// and move on its own. Anything else could change scenes, spend or save, open links, show
// advertisements or fetch further content, so a new class stays out until it is added here.
constexpr std::array<std::string_view, 15> kAllowed = {
    "MeshRenderer",  "Light",       "ParticleSystem", "Animator",     "AudioSource",
    "BoxCollider",   "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
    "Buoyancy",      "AutoRotate",  "AutoRotator",    "StarRotation", "GearRotate"};

bool plainName(std::string_view s) {
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Why a string may not appear in a package, or "".
std::string_view badString(std::string_view s) {
    if (!s.empty() && s.front() == '/') return "is an absolute path";
    if (s.find('\\') != std::string_view::npos) return "holds a backslash";
    if (s.find("://") != std::string_view::npos) return "holds an address";
    if (!s.empty() && s.front() == '~') return "starts with ~";
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find('/', start), s.size());
        if (s.substr(start, end - start) == "..") return "climbs out of its folder with ..";
        start = end + 1;
    }
    return {};
}

// The folders asset names are looked up in: a name may be a texture, a clip, a video or a
// controller, so it must stay inside every one of them.
constexpr std::array<std::string_view, 4> kAssetFolders = {"", "audio", "video", "animators"};

// "" when `name` stays inside the asset folder wherever it is looked up, links followed.
std::string_view escapes(std::string_view name, const fs::path& assetDir) {
    if (assetDir.empty() || name.empty()) return {};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(assetDir, ec);
    if (ec) return {};
    for (std::string_view folder : kAssetFolders) {
        const fs::path candidate = assetDir / folder / fs::path(name);
        if (!fs::exists(fs::symlink_status(candidate, ec))) continue;
        const fs::path real = fs::weakly_canonical(candidate, ec);
        const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (ec || end != root.end()) return "leads out of the game's folder through a link";
    }
    return {};
}

bool allowedType(const std::string& type) {
    return std::find(kAllowed.begin(), kAllowed.end(), type) != kAllowed.end();
}

// A hostile file could hold millions of bad strings; past this many the rest is not listed.
constexpr std::size_t kMaxProblems = 100;

struct Checker {
    const ContentPackage::Shipped& shipped;

    // One pass over an object tree, every problem reported at its field. `own` is false inside
    // a shipped template: its strings are the game's, only what it adds is checked.
    void check(const json& j, int depth, bool own, LoadContext& ctx) const {
        if (ctx.errors().size() >= kMaxProblems) return;
        if (depth > 32) return ctx.error("nested too deeply");
        if (j.is_string()) {
            if (!own) return;
            const std::string& s = j.get_ref<const std::string&>();
            if (auto why = badString(s); !why.empty()) return ctx.error(why);
            if (auto why = escapes(s, shipped.assetDir); !why.empty()) ctx.error(why);
            return;
        }
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) {
                LoadContext::FieldScope at(ctx, i);
                check(j[i], depth + 1, own, ctx);
            }
            return;
        }
        if (!j.is_object()) return;
        for (const auto& [key, value] : j.items()) {
            if (key == "template") {
                expand(value, depth, own, ctx);
                continue;
            }
            LoadContext::FieldScope at(ctx, key);
            if (key == "type" && value.is_string() && !allowedType(value.get_ref<const std::string&>()))
                ctx.error("component " + value.get<std::string>() + " may not come from a download");
            else
                check(value, depth + 1, own, ctx);
        }
    }

    // A template brings what its file holds: that is checked as if the package had it inline,
    // its problems named "template(Name).children[0]...".
    void expand(const json& value, int depth, bool own, LoadContext& ctx) const {
        if (!(value.is_string() && plainName(value.get_ref<const std::string&>()))) {
            LoadContext::FieldScope at(ctx, "template");
            if (own) ctx.error("not a plain template name");
            return;
        }
        const std::string& name = value.get_ref<const std::string&>();
        LoadContext::FieldScope at(ctx, "template(" + name + ")");
        if (!shipped.templateText) return ctx.error("template " + name + " cannot be checked here");
        const auto text = shipped.templateText(name);
        if (!text) return ctx.error("no template named " + name);
        check(*text, depth + 1, false, ctx);
    }
};

struct PackageText {}; // the checked text is kept whole; the table only walks it

void readVersion(PackageText&, const json& v, LoadContext& ctx) {
    if (v != json(1)) ctx.error("expected 1");
}

void readObjects(const ContentPackage::Shipped& shipped, const json& v, LoadContext& ctx) {
    if (!v.is_object()) return ctx.error("expected an object of named objects");
    for (const auto& [name, value] : v.items()) {
        if (ctx.errors().size() >= kMaxProblems) break;
        LoadContext::PlaceScope place(ctx, "objects/" + name);
        if (!plainName(name))
            ctx.error("not a plain name");
        else if (!value.is_object())
            ctx.error("expected an object");
        else
            Checker{shipped}.check(value, 0, true, ctx);
    }
    if (ctx.errors().size() >= kMaxProblems) {
        LoadContext::PlaceScope place(ctx, "objects");
        ctx.error("stopped after " + std::to_string(kMaxProblems) + " problems");
    }
}

// Read only once the file says it is a package: other JSON gets one line, not one per key.
bool isPackage(const json& root) {
    return root.is_object() && root.value("format", json()) == json(ContentPackage::kFormat);
}

std::unique_ptr<json> readPackage(const fs::path& file, const ContentPackage::Shipped& shipped, LoadContext& ctx) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        ctx.error("cannot read the downloaded file");
        return nullptr;
    }
    if (size > ContentPackage::kMaxBytes) {
        ctx.error("larger than " + std::to_string(ContentPackage::kMaxBytes) + " bytes (" + std::to_string(size) +
                  ")");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string problem;
    auto parsed = parseJsonText(text, problem, false);
    if (!parsed) {
        ctx.error("not a content package (not JSON): " + problem);
        return nullptr;
    }
    if (!isPackage(*parsed)) {
        ctx.error("not a content package (no \"format\": \"" + std::string(ContentPackage::kFormat) + "\")");
        return nullptr;
    }
    const FieldTable<PackageText> table =
        FieldTable<PackageText>("expected a content package object")
            .required("format", [](PackageText&, const json&, LoadContext&) {})
            .required("version", readVersion)
            .required("objects", [&shipped](PackageText&, const json& v, LoadContext& c) {
                readObjects(shipped, v, c);
            });
    PackageText package;
    table.read(*parsed, package, ctx);
    if (ctx.failed()) return nullptr;
    return std::make_unique<json>(std::move(*parsed));
}

} // namespace

ContentPackage::ContentPackage() = default;
ContentPackage::~ContentPackage() = default;

std::unique_ptr<ContentPackage> ContentPackage::open(const fs::path& file, LoadContext& ctx, const Shipped& shipped) {
    std::unique_ptr<json> root;
    try {
        root = readPackage(file, shipped, ctx);
    } catch (const std::exception& e) {
        // No check foresaw it; the package is refused like any other bad one.
        ctx.error(std::string("cannot be read: ") + e.what());
        root = nullptr;
    }
    if (!root) return nullptr;
    std::unique_ptr<ContentPackage> package(new ContentPackage());
    package->root_ = std::move(root);
    return package;
}

std::unique_ptr<ContentPackage> ContentPackage::open(const fs::path& file, std::string& error,
                                                     const Shipped& shipped) {
    LoadContext ctx(file.filename().string());
    auto package = open(file, ctx, shipped);
    error.clear();
    for (const std::string& line : ctx.errors())
        error += (error.empty() ? "" : "\n") + line;
    return package;
}

const nlohmann::json* ContentPackage::object(std::string_view name) const {
    const json& objects = (*root_)["objects"];
    const auto it = objects.find(name);
    return it == objects.end() ? nullptr : &*it;
}

} // namespace hp
