#pragma once
// A GL 3.3 core context with no window, for tests, benchmarks and headless screenshots.
// Tried in order: EGL on Mesa's surfaceless platform (needs no display server at all), then
// SDL's offscreen video driver. The renderer draws into its own framebuffer object either way.
#include "platform/render/GlContext.h"

#include <memory>
#include <string>

namespace hp {

class OffscreenContext final : public GlContext {
  public:
    /// Null with the reasons of every path tried in `error` when no context can be made.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string* error = nullptr);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent() override;
    void swapBuffers() override {}
    glm::ivec2 drawableSize() const override { return size_; }
    bool isOffscreen() const override { return true; }
    const char* backendName() const override;

    /// Changes the size the renderer is asked to draw at.
    void resize(int width, int height) { size_ = {width, height}; }

  private:
    struct Impl;
    explicit OffscreenContext(std::unique_ptr<Impl> impl, glm::ivec2 size);
    std::unique_ptr<Impl> impl_;
    glm::ivec2 size_;
};

} // namespace hp
