/*
 * Opens an SDL window with an OpenGL 3.3 core context and passes later requests (swap, full
 * screen, vsync, title, icon) on to SDL. open() first rules out machines with no display, then
 * starts SDL video, creates window and context, and checks the GL version. From the moment Impl
 * exists it owns whatever has been created, so a failed step only has to return. The remembered
 * full-screen and vsync states change only when SDL accepts the request.
 */
#include "platform/render/Window.h"

#include "platform/render/Picture.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>

namespace hp {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before its window and the video subsystem last. Null members are skipped,
    // so this also cleans up after an open() that stopped halfway.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {
void setError(std::string* error, const std::string& what) {
    // SDL keeps a single last error, so this has to run before cleanup calls that could replace
    // it.
    if (error) *error = what + ": " + SDL_GetError();
}

// Drivers that draw nowhere: SDL falls back to them when no display answers.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A variable that is set but empty counts as not set.
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// No X server named and no Wayland runtime folder: nothing to show a window on, and asking SDL
// would only add its own complaints to ours.
bool plainlyNoDisplay() {
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("XDG_RUNTIME_DIR");
}

// SDL driver names are compared without regard to case.
bool askedFor(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && SDL_strcasecmp(wanted, driver) == 0;
}
} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string* error) {
    if (plainlyNoDisplay()) {
        if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, "window: SDL video init failed");
        return nullptr;
    }
    // A driver that shows nothing is accepted when SDL_VIDEODRIVER names it, as a test run may do.
    // On refusal the subsystem is released by hand, because no Impl exists yet to do it.
    if (const char* driver = SDL_GetCurrentVideoDriver(); showsNothing(driver) && !askedFor(driver)) {
        if (error) *error = std::string("no display (SDL fell back to its ") + driver + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws straight into the window when it has a depth buffer, and into a
    // framebuffer object of its own otherwise (a lower render scale, or no such visual).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    // Second try without asking for depth bits, for displays that offer no visual with a 24-bit
    // depth buffer.
    if (!impl->window) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    }
    if (!impl->window) {
        setError(error, "window: cannot create a " + std::to_string(settings.width) + "x" +
                            std::to_string(settings.height) + " OpenGL window");
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        setError(error, "window: no OpenGL 3.3 core context");
        return nullptr;
    }
    // epoxy gives major * 10 + minor, so 33 means 3.3 and 46 means 4.6. It needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "window: OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->fullscreen_ = settings.fullscreen;
    // A refused vsync does not fail the opening; vsync() then reports false.
    w->setVsync(settings.vsync);
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}
void Window::swapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

// Size in pixels, which on a high-DPI screen can be larger than the window size asked for.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

// Interval -1 is adaptive sync, which many drivers lack; plain sync (1) is tried only after it
// fails. On refusal vsync_ keeps its former value.
bool Window::setVsync(bool on) {
    bool ok;
    if (on)
        ok = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        ok = SDL_GL_SetSwapInterval(0) == 0;
    if (ok) vsync_ = on;
    return ok;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}
void Window::setIcon(const Picture& picture) {
    if (picture.empty()) return;
    // The surface borrows the picture's pixels without copying them, so freeing it leaves the
    // picture intact. The pitch is four bytes a pixel: a 64-pixel row takes 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
}

unsigned int Window::sdlWindowId() const {
    return SDL_GetWindowID(impl_->window);
}
void* Window::nativeHandle() const {
    return impl_->window;
}

} // namespace hp
