/*
 * Makes a windowless OpenGL context by trying EGL first and SDL second, and frees whatever was
 * made. Both attempts fill a Handles record step by step, so its destructor can clean up after a
 * failure at any point as well as at the end of normal use. Whether the EGL context field is set
 * decides later which library makeCurrent() calls and which name is reported. create() returns
 * with the new context current on the calling thread.
 */
#include "platform/render/OffscreenContext.h"

#include <SDL.h>
#include <cstring>
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace hp {

namespace {

// Whichever path made the context; the other path's fields stay empty.
struct Handles {
    // EGL path
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // SDL path
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    // Set only when this code opened SDL video itself, so video opened by someone else is not shut
    // down here.
    bool ownsSdlVideo = false;

    // Each context goes before what it was made on. The EGL context is released first because EGL
    // puts off destroying one that is still current.
    ~Handles() {
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display stays initialised for the whole process: it is shared by every context
        // made on it, and terminating it unloads the driver with its allocations still live.
        if (sdlContext) SDL_GL_DeleteContext(sdlContext);
        if (window) SDL_DestroyWindow(window);
        if (ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Finds a whole name in a space-separated list: "EGL_KHR_image" does not match inside
// "EGL_KHR_image_base". A null list, which a failed EGL query returns, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// libepoxy aborts the process when it cannot load libEGL, so look before touching EGL.
bool eglLibraryPresent() {
    void* lib = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return false;
    // The library was opened only to see whether it loads; libepoxy opens it again for itself.
    dlclose(lib);
    return true;
}

// Goes from library to display, API, config and current context, stopping at the first step that
// fails with the reason in why. Handles made so far stay in impl for its destructor.
bool tryEgl(Handles& impl, std::string& why) {
    if (!eglLibraryPresent()) {
        why = "no libEGL.so.1";
        return false;
    }
    // Client extensions are asked for without a display, since they tell whether a surfaceless
    // display can be had at all.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no surfaceless platform";
        return false;
    }
    impl.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (impl.display == EGL_NO_DISPLAY || !eglInitialize(impl.display, &major, &minor)) {
        impl.display = EGL_NO_DISPLAY;
        why = "eglInitialize failed on the surfaceless platform";
        return false;
    }
    // EGL starts out bound to OpenGL ES, so this must come before the context is created.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        why = "EGL cannot bind desktop OpenGL";
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const bool noConfig =
        hasExtension(eglQueryString(impl.display, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
    // The call can succeed and still match nothing, hence the check of count. If the driver allows
    // contexts without a config, that is used instead of giving up.
    if (!eglChooseConfig(impl.display, configAttribs, &config, 1, &count) || count < 1) {
        if (!noConfig) {
            why = "EGL offers no OpenGL config";
            return false;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    impl.context = eglCreateContext(impl.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (impl.context == EGL_NO_CONTEXT) {
        why = "EGL refused a 3.3 core context";
        return false;
    }
    // No surface is bound, so there is no default framebuffer to draw into.
    if (!eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context)) {
        why = "EGL cannot make a context current without a surface";
        return false;
    }
    return true;
}

// Makes a hidden window and a context on it; as with EGL, a failure leaves what was made for the
// destructor of impl.
bool trySdl(Handles& impl, int width, int height, std::string& why) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Only when nobody opened SDL video yet can we pick the driver; otherwise a hidden
        // window on the running driver (a virtual display, say) serves as well.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL offscreen driver: ") + SDL_GetError();
            return false;
        }
        // Set straight after SDL opens, so a failure in the window or context step still closes
        // it.
        impl.ownsSdlVideo = true;
    }
    // SDL reads these when it creates the window and the context, so they have to be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    impl.window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!impl.window) {
        why = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    // SDL also makes the new context current, so no separate call is needed before GL is queried.
    impl.sdlContext = SDL_GL_CreateContext(impl.window);
    if (!impl.sdlContext) {
        why = std::string("SDL GL context: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

// Impl is private to the class, so the helper functions above take the plain Handles base instead.
struct OffscreenContext::Impl : Handles {};

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string* error) {
    std::string whyEgl, whySdl;
    auto impl = std::make_unique<Impl>();
    bool ok = tryEgl(*impl, whyEgl);
    if (!ok) {
        // A fresh record destroys what the EGL attempt left and clears its context field; a
        // leftover EGL context would otherwise make makeCurrent() take the EGL branch for an SDL
        // context.
        impl = std::make_unique<Impl>();
        ok = trySdl(*impl, width, height, whySdl);
    }
    // The version comes as major * 10 + minor, so 3.3 is 33. It is read from the current context,
    // which both attempts leave in place when they succeed.
    if (ok && epoxy_gl_version() < 33) {
        whySdl = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
        ok = false;
    }
    if (!ok) {
        if (error) *error = "offscreen GL: " + whyEgl + "; " + whySdl;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(impl), {width, height}));
}

OffscreenContext::OffscreenContext(std::unique_ptr<Impl> impl, glm::ivec2 size)
    : impl_(std::move(impl)), size_(size) {}
// Defined here because the unique_ptr needs the complete Impl type to delete it.
OffscreenContext::~OffscreenContext() = default;

void OffscreenContext::makeCurrent() {
    if (impl_->context != EGL_NO_CONTEXT)
        eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
    else
        SDL_GL_MakeCurrent(impl_->window, impl_->sdlContext);
}

const char* OffscreenContext::backendName() const {
    return impl_->context != EGL_NO_CONTEXT ? "egl-surfaceless" : "sdl-offscreen";
}

} // namespace hp
