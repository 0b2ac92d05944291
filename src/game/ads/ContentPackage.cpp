#include "game/ads/ContentPackage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/runtime/JsonText.h"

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

struct Checker {
    const ContentPackage::Shipped& shipped;

    // One pass over an object tree; the first problem wins, named by where it is. `own` is false
    // inside a shipped template: its strings are the game's, only what it adds is checked.
    std::string check(const json& j, const std::string& where, int depth, bool own) const {
        if (depth > 32) return where + ": nested too deeply";
        if (j.is_string()) {
            if (!own) return {};
            const std::string& s = j.get_ref<const std::string&>();
            if (auto why = badString(s); !why.empty()) return where + ": " + std::string(why);
            if (auto why = escapes(s, shipped.assetDir); !why.empty()) return where + ": " + std::string(why);
            return {};
        }
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                if (auto e = check(j[i], where + "[" + std::to_string(i) + "]", depth + 1, own); !e.empty())
                    return e;
            return {};
        }
        if (!j.is_object()) return {};
        for (const auto& [key, value] : j.items()) {
            const std::string at = where + "/" + key;
            if (key == "template") {
                if (auto e = expand(value, at, depth, own); !e.empty()) return e;
                continue;
            }
            if (key == "type" && value.is_string() && !allowedType(value.get_ref<const std::string&>()))
                return at + ": component " + value.get<std::string>() + " may not come from a download";
            if (auto e = check(value, at, depth + 1, own); !e.empty()) return e;
        }
        return {};
    }

    // A template brings what its file holds: that is checked as if the package had it inline.
    std::string expand(const json& value, const std::string& at, int depth, bool own) const {
        if (!(value.is_string() && plainName(value.get_ref<const std::string&>())))
            return own ? at + ": not a plain template name" : std::string();
        const std::string& name = value.get_ref<const std::string&>();
        if (!shipped.templateText) return at + ": template " + name + " cannot be checked here";
        const auto text = shipped.templateText(name);
        if (!text) return at + ": no template named " + name;
        return check(*text, at + " (template " + name + ")", depth + 1, false);
    }
};

} // namespace

ContentPackage::ContentPackage() = default;
ContentPackage::~ContentPackage() = default;

std::unique_ptr<ContentPackage> ContentPackage::open(const fs::path& file, std::string& error,
                                                     const Shipped& shipped) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        error = "cannot read the downloaded file";
        return nullptr;
    }
    if (size > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes) + " bytes (" + std::to_string(size) + ")";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string problem;
    auto parsed = parseJsonText(text, problem, false);
    if (!parsed) {
        error = "not a content package (not JSON): " + problem;
        return nullptr;
    }
    json root = std::move(*parsed);
    if (!root.is_object() || root.value("format", json()) != json(kFormat)) {
        error = "not a content package (no \"format\": \"" + std::string(kFormat) + "\")";
        return nullptr;
    }
    if (root.value("version", json()) != json(1)) {
        error = "version: expected 1";
        return nullptr;
    }
    for (const auto& [key, value] : root.items())
        if (key != "format" && key != "version" && key != "objects") {
            error = key + ": unknown key";
            return nullptr;
        }
    const auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_object()) {
        error = "objects: expected an object of named objects";
        return nullptr;
    }
    for (const auto& [name, value] : objects->items()) {
        if (!plainName(name)) {
            error = "objects/" + name + ": not a plain name";
            return nullptr;
        }
        if (!value.is_object()) {
            error = "objects/" + name + ": expected an object";
            return nullptr;
        }
        if (auto problem = Checker{shipped}.check(value, "objects/" + name, 0, true); !problem.empty()) {
            error = problem;
            return nullptr;
        }
    }
    std::unique_ptr<ContentPackage> package(new ContentPackage());
    package->root_ = std::make_unique<json>(std::move(root));
    return package;
}

const nlohmann::json* ContentPackage::object(std::string_view name) const {
    const json& objects = (*root_)["objects"];
    const auto it = objects.find(name);
    return it == objects.end() ? nullptr : &*it;
}

} // namespace hp
