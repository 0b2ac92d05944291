/*
 * Picks the screenshot folder from an environment passed in as a function, then builds a file name
 * that is not yet taken. The pictures folder named in user-dirs.dirs wins if it exists; otherwise
 * the path falls back to the data directory.
 */
#include "platform/app/ScreenshotDir.h"

#include <fstream>

namespace hp {

namespace fs = std::filesystem;

namespace {
// An unset and an empty HOME both give an empty path.
fs::path home(const EnvLookup& env) {
    const char* h = env("HOME");
    return h && *h ? fs::path(h) : fs::path();
}

// Base directories must be absolute; relative values are ignored.
fs::path baseDir(const EnvLookup& env, const char* name, const fs::path& fallback) {
    const char* v = env(name);
    return v && v[0] == '/' ? fs::path(v) : fallback;
}

/// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, or empty.
fs::path picturesDir(const EnvLookup& env) {
    const fs::path config = baseDir(env, "XDG_CONFIG_HOME", home(env) / ".config");
    std::ifstream in(config / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line, so commented-out entries do not match. A match also means
        // the line is not empty, which back() needs.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/h, "$HOME/Pictures" becomes "/h/Pictures"; 5 is the length of "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home(env).string() + value.substr(5);
        // Without this "/h/" would not compare equal to "/h" in the home check below. The size
        // test keeps "/" itself.
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        // The first matching line decides, even when its value is unusable.
        if (value.empty() || value[0] != '/') return {};
        // A pictures folder equal to home means "none set".
        if (fs::path(value).lexically_normal() == home(env).lexically_normal()) return {};
        return value;
    }
    return {};
}
} // namespace

fs::path screenshotDirectory(const EnvLookup& env) {
    std::error_code ec;
    if (const fs::path pictures = picturesDir(env); !pictures.empty() && fs::is_directory(pictures, ec))
        return pictures;
    return baseDir(env, "XDG_DATA_HOME", home(env) / ".local" / "share") / "harbor-pilot" / "screenshots";
}

fs::path screenshotPath(const fs::path& dir, std::time_t when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&when));
    const std::string base = std::string("harbor-pilot-") + stamp;
    std::error_code ec;
    fs::path path = dir / (base + ".png");
    for (int n = 2; fs::exists(path, ec); ++n)
        path = dir / (base + "-" + std::to_string(n) + ".png");
    return path;
}

} // namespace hp
