#pragma once
// The browser's drawing surface: a WebGL 2 context on the page's canvas. The canvas fills the
// page; its drawing buffer follows the page's size times the device pixel ratio, so a phone's
// screen is drawn at its own resolution in portrait and in landscape.
#include "platform/render/GlContext.h"

#include <memory>
#include <string>

namespace hp {

class WebGlContext final : public GlContext {
  public:
    /// Creates the context on the canvas matching `selector`; null with a one-line reason in
    /// `error` when the browser has no WebGL 2.
    static std::unique_ptr<WebGlContext> create(const std::string& selector = "#canvas",
                                                std::string* error = nullptr);
    ~WebGlContext() override;
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    void makeCurrent() override;
    /// The browser presents the canvas when the frame's callback returns.
    void swapBuffers() override {}
    glm::ivec2 drawableSize() const override { return size_; }
    bool isOffscreen() const override { return false; }
    const char* backendName() const override { return "webgl2"; }

    /// Sizes the drawing buffer to the canvas's CSS size times the pixel ratio; true when it changed.
    bool fitToPage();
    /// The canvas's size in CSS pixels, which touch positions are given in.
    glm::vec2 cssSize() const { return css_; }

  private:
    WebGlContext(std::string selector, int handle);
    std::string selector_;
    int handle_ = 0;
    glm::ivec2 size_{1, 1};
    glm::vec2 css_{1.0f, 1.0f};
};

} // namespace hp
