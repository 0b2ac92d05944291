/*
 * Carries the game's requests to the system: links are checked, then recorded or launched, while
 * the keep-awake wish and shared text go to hooks when these are set. Instances are chained
 * through previous_, so current() falls back to the one before when the newest is destroyed.
 */
#include "platform/services/Application.h"

#include "platform/services/LinkCheck.h"
#include "platform/services/ServiceLog.h"

#include <utility>

namespace hp {
namespace {

// A refused link may hold anything; keep the log line one printable line of sane length.
std::string printable(std::string_view text) {
    constexpr std::size_t kShown = 200;
    std::string out;
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        // Escapes byte by byte: a newline shows as \x0a, and a two-byte UTF-8 letter as two
        // escapes.
        out += (byte < 0x20 || byte >= 0x7f) ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    if (text.size() > kShown) {
        out += "...";
    }
    return out;
}

} // namespace

Application::Application(GameConfig config) : config_(std::move(config)), previous_(current_) {
    current_ = this;
}

Application::~Application() {
    if (current_ == this) current_ = previous_;
}

bool Application::openURL(std::string_view link) {
    if (const auto why = linkRefusal(link)) {
        services::log().error("openURL: refused \"{}\": {}", printable(link), *why);
        return false;
    }
    // The refusal check comes first, so a headless run refuses the same links.
    if (headless_) {
        openedLinks_.emplace_back(link);
        return true;
    }
    return launchOpener(std::string(link));
}

void Application::setKeepScreenAwake(bool awake) {
    keepAwake_ = awake;
    if (keepAwakeHook_) {
        keepAwakeHook_(awake);
    }
}

void Application::setKeepAwakeHook(std::function<void(bool)> hook) {
    keepAwakeHook_ = std::move(hook);
    if (keepAwakeHook_) {
        keepAwakeHook_(keepAwake_);
    }
}

void Application::shareText(std::string_view text) {
    services::log().info("share: {}", text);
    if (clipboardHook_) {
        clipboardHook_(text);
    }
}

} // namespace hp
