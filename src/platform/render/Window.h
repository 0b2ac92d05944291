#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through libepoxy).
#include "platform/render/GlContext.h"

#include <memory>
#include <string>

namespace hp {

struct Picture;

struct WindowSettings {
    std::string title = "Harbor Pilot";
    int width = 1280; ///< pixels
    int height = 720; ///< pixels
    bool resizable = true;
    bool fullscreen = false; ///< desktop full screen (keeps the desktop's mode)
    bool vsync = true;
    bool hidden = false; ///< for tests under a virtual display
};

class Window final : public GlContext {
  public:
    /// Opens the window; null with a one-line reason in `error` when SDL or GL refuses, or when
    /// there is no display and SDL would fall back to a driver that shows nothing (unless
    /// SDL_VIDEODRIVER asked for that driver).
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void makeCurrent() override;
    void swapBuffers() override;
    glm::ivec2 drawableSize() const override;
    bool isOffscreen() const override { return false; }
    const char* backendName() const override { return "sdl-window"; }

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    /// Asks for vertical sync (adaptive first when on); false when the driver refuses.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setTitle(const std::string& title);
    /// The icon the desktop shows for the window (RGBA, top row first).
    void setIcon(const Picture& picture);

    /// SDL's id of this window, so input can tell its events apart.
    unsigned int sdlWindowId() const;
    /// The SDL_Window*, for modules that talk to SDL themselves (input, clipboard).
    void* nativeHandle() const;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

} // namespace hp
