#pragma once
// What the game asks of the system it runs on: quitting, opening links, its names, keeping the
// screen awake and sharing text. The window layer connects the hooks; headless runs leave them
// empty and record links instead of opening them.
#include "platform/services/GameConfig.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class Application {
  public:
    explicit Application(GameConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running game's application (the last one made that still lives), or nullptr.
    static Application* current() noexcept { return current_; }

    /// Asks the frame loop to end after the current frame.
    void requestQuit() noexcept { quitRequested_ = true; }
    bool quitRequested() const noexcept { return quitRequested_; }

    /// Opens an http, https or market link with the system opener (xdg-open, started with an
    /// argument vector, never through a shell). Anything else is refused with one log line.
    /// Returns true when the link was handed on (headless: recorded).
    bool openURL(std::string_view link);
    /// Headless: links are recorded in openedLinks() and nothing is started.
    void setHeadless(bool headless) noexcept { headless_ = headless; }
    bool headless() const noexcept { return headless_; }
    const std::vector<std::string>& openedLinks() const noexcept { return openedLinks_; }

    const std::string& productName() const noexcept { return config_.productName; }
    const std::string& packageId() const noexcept { return config_.packageId; }
    const GameConfig& config() const noexcept { return config_; }

    /// Stores the wish; the hook (the window layer) applies it, at once when it is set.
    void setKeepScreenAwake(bool awake);
    bool keepScreenAwake() const noexcept { return keepAwake_; }
    void setKeepAwakeHook(std::function<void(bool)> hook);

    /// On the desktop, sharing puts the text on the clipboard (through the hook, when set) and
    /// logs "share: <text>".
    void shareText(std::string_view text);
    void setClipboardHook(std::function<void(std::string_view)> hook) { clipboardHook_ = std::move(hook); }

  private:
    bool launchOpener(const std::string& link);

    GameConfig config_;
    bool quitRequested_ = false;
    bool headless_ = false;
    bool keepAwake_ = false;
    std::vector<std::string> openedLinks_;
    std::function<void(bool)> keepAwakeHook_;
    std::function<void(std::string_view)> clipboardHook_;

    static inline Application* current_ = nullptr;
    Application* previous_ = nullptr;
};

} // namespace hp
