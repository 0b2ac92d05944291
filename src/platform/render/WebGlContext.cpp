/*
 * Obtains a WebGL 2 context on a page canvas found by selector and keeps that canvas's drawing
 * buffer matched to its size on the page. create() makes the new context current and sizes the
 * buffer before it hands the object out. Later changes of page size or pixel ratio take effect
 * only when fitToPage() is called again.
 */
#include "platform/render/WebGlContext.h"

#include <cmath>
#include <emscripten/html5.h>

namespace hp {

std::unique_ptr<WebGlContext> WebGlContext::create(const std::string& selector, std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The renderer draws into its own framebuffer and copies it out: the canvas needs neither
    // depth nor multisampling, and no alpha to blend with the page.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector.c_str(), &attrs);
    // Emscripten reports failure as zero or a negative error code, so the number goes into the
    // message.
    if (handle <= 0) {
        if (error) *error = "webgl: the browser gives no WebGL 2 context on '" + selector + "' (" +
                            std::to_string(handle) + ")";
        return nullptr;
    }
    std::unique_ptr<WebGlContext> c(new WebGlContext(selector, static_cast<int>(handle)));
    c->makeCurrent();
    c->fitToPage();
    return c;
}

WebGlContext::WebGlContext(std::string selector, int handle) : selector_(std::move(selector)), handle_(handle) {}

WebGlContext::~WebGlContext() {
    emscripten_webgl_destroy_context(handle_);
}

void WebGlContext::makeCurrent() {
    emscripten_webgl_make_context_current(handle_);
}

// A 390 x 844 canvas at ratio 3 gets an 1170 x 2532 buffer. css_ is refreshed even when the result
// is false, and a collapsed canvas still counts as 1 x 1.
bool WebGlContext::fitToPage() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    css_ = {static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
    const glm::ivec2 want{std::max(1, static_cast<int>(std::lround(w * ratio))),
                          std::max(1, static_cast<int>(std::lround(h * ratio)))};
    // Setting a canvas's size clears it, even to the same value, so an unchanged size stops here.
    if (want == size_) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), want.x, want.y);
    size_ = want;
    return true;
}

} // namespace hp
