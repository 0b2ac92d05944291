#pragma once
// Something that owns a current OpenGL 3.3 core context: the game window, or an offscreen
// context for tests, benchmarks and headless screenshots.
#include <glm/vec2.hpp>

namespace hp {

class GlContext {
  public:
    virtual ~GlContext() = default;

    /// Makes this context current on the calling (main) thread.
    virtual void makeCurrent() = 0;
    /// Presents the default framebuffer; does nothing offscreen.
    virtual void swapBuffers() = 0;
    /// Size in pixels the renderer should draw at (the window's drawable size, or the offscreen size).
    virtual glm::ivec2 drawableSize() const = 0;
    /// True when there is no visible default framebuffer: frames live only in the renderer's target.
    virtual bool isOffscreen() const = 0;
    /// Which path made the context ("sdl-window", "egl-surfaceless", "sdl-offscreen").
    virtual const char* backendName() const = 0;
};

} // namespace hp
