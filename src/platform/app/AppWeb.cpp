// The program in a browser page: the same options (read from the page address, see
// web/index.html), the store in the page's IndexedDB, a WebGL 2 canvas and touch, and the engine's
// frame driven by requestAnimationFrame. Built in place of App.cpp by the web platform.
#include "platform/app/App.h"

#include "platform/app/Autopilot.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "platform/app/SettingsApplier.h"
#include "platform/app/ThrottleLever.h"
#include "platform/input/WebTouchInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/WebGlContext.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <filesystem>

#ifndef HARBOR_VERSION
#define HARBOR_VERSION "0.0.0"
#endif

namespace hp {

namespace fs = std::filesystem;

namespace {
constexpr float kFirstFrame = 1.0f / 60.0f;
// web/pre.js mounts the page's IndexedDB here before the program starts and writes it back
// whenever the store's files change.
constexpr const char* kStoreDir = "/data";
constexpr const char* kAssetDir = HARBOR_ASSET_DIR;

/// Everything one page holds. It lives on the heap for good: the browser calls the frame
/// function long after runApp has returned to it.
struct WebRun {
    Options options;
    Prefs prefs = Prefs::inMemory();
    std::unique_ptr<WebGlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<SettingsApplier> settings; // volumes and graphics quality, as on the desktop
    std::unique_ptr<WebTouchInput> touch;
    std::unique_ptr<InputScriptPlayer> player;
    std::unique_ptr<Autopilot> autopilot;
    PrepareDirectScene prepare;
    long frame = 0;
    long limit = -1;
    double last = 0.0;
};

long frameLimit(const Options& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<long>(std::ceil(*o.seconds / kFirstFrame));
    return -1;
}

/// The page's frame timer and state, for the page itself, the browser test and the bench:
/// frameMs is the time from one frame to the next, workMs the part spent in the engine's frame.
void publish(const WebRun& r, double frameMs, double workMs) {
    const std::string& scene = r.host->engine().scenes().activeName();
    EM_ASM(
        {
            const s = Module.harbor || (Module.harbor = {frames : 0, frameMs : [], workMs : []});
            s.frames = $0;
            s.scene = UTF8ToString($1);
            s.frameMs.push($2);
            s.workMs.push($5);
            if (s.frameMs.length > 600) s.frameMs.shift();
            if (s.workMs.length > 600) s.workMs.shift();
            s.width = $3;
            s.height = $4;
            s.cssWidth = $6;
            s.cssHeight = $7;
        },
        r.frame, scene.c_str(), frameMs, r.context->drawableSize().x, r.context->drawableSize().y, workMs,
        r.context->cssSize().x, r.context->cssSize().y);
}

/// Tells the page the game has stopped, and why, so it can say so over the canvas.
void tellPage(const char* why) {
    EM_ASM({ if (Module.onHarborStopped) Module.onHarborStopped(UTF8ToString($0)); }, why);
}

void stop(WebRun& r, const char* why) {
    emscripten_cancel_main_loop();
    r.prefs.checkpoint();
    log().info("{}; ran {} frames; scene '{}'", why, r.frame, r.host->engine().scenes().activeName());
    tellPage(why);
}

void frame(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    if (r.context->fitToPage() || r.frame == 0) {
        const glm::vec2 css = r.context->cssSize();
        const glm::ivec2 px = r.context->drawableSize();
        r.touch->setCanvasSize(css.x, css.y, px.x, px.y);
    }
    const double now = emscripten_get_now();
    const double ms = r.frame == 0 ? kFirstFrame * 1000.0 : now - r.last;
    r.last = now;
    r.host->engine().frame(static_cast<float>(ms / 1000.0));
    const double work = emscripten_get_now() - now;
    if (r.frame == 0 && !r.options.scene.empty()) {
        if (r.prepare) r.prepare(r.options.scene);
        r.host->engine().scenes().load(r.options.scene);
    }
    ++r.frame;
    publish(r, ms, work);
    if (r.host->application().quitRequested())
        stop(r, "quit");
    else if (r.limit >= 0 && r.frame >= r.limit)
        stop(r, "frame limit reached");
}

WebRun* gRun = nullptr; // for the page's probes below

/// A screen rectangle (pixels, y up) in the canvas's CSS pixels (y down), as the page taps.
void toCss(const WebRun& r, const UiRect& rect, double* out) {
    const glm::vec2 css = r.context->cssSize();
    const glm::vec2 px = r.context->drawableSize();
    const float sx = css.x / px.x, sy = css.y / px.y;
    out[0] = rect.x * sx;
    out[1] = (px.y - rect.y - rect.height) * sy;
    out[2] = rect.width * sx;
    out[3] = rect.height * sy;
}

/// Reads the scenes and starts them as the options ask; 0, or the exit status.
int begin(WebRun& r) {
    GameHost& host = *r.host;
    const Options& o = r.options;
    if (!host.installScenes()) return 1;
    if (!o.inputScript.empty() || o.autopilot) {
        std::vector<InputCommand> script;
        if (!o.inputScript.empty()) {
            std::vector<std::string> errors;
            script = loadInputScript(o.inputScript, errors);
            for (const auto& e : errors) std::fprintf(stderr, "harbor-pilot: %s\n", e.c_str());
            if (!errors.empty()) return 2;
        }
        r.player = std::make_unique<InputScriptPlayer>(host.engine(), host.script(), host.ui(), std::move(script));
    }
    if (!o.scene.empty() && host.engine().scenes().buildIndexOf(o.scene) < 0 &&
        !fs::exists(fs::path(kAssetDir) / "scenes" / (o.scene + ".json"))) {
        std::fprintf(stderr, "harbor-pilot: no scene named '%s'\n", o.scene.c_str());
        return 2;
    }
    host.engine().scenes().load(0);
    if (o.autopilot) r.autopilot = std::make_unique<Autopilot>(host.engine(), *r.player);
    return 0;
}
} // namespace

// Probes the page's test reads: where to put a finger, and where the player's ship is. They only
// look; the test still plays through the browser's touch events.
extern "C" {

/// The active interface object named `name` (a button, a card), or "lever" / "wheel": x, y,
/// width, height in CSS pixels of the canvas into `out`; false when nothing of that name shows.
EMSCRIPTEN_KEEPALIVE bool harbor_rect(const char* name, double* out) {
    if (!gRun) return false;
    GameHost& host = *gRun->host;
    const RectTransform* rect = nullptr;
    const std::string_view what(name);
    if (what == "lever") {
        std::vector<GameObject*> roots;
        if (Slider* lever = findThrottleLever(host.engine(), roots))
            rect = lever->gameObject().getComponent<RectTransform>();
    } else if (what == "wheel") {
        if (SteeringWheel* wheel = host.ui().steeringWheel()) rect = wheel->gameObject().getComponent<RectTransform>();
    } else if (GameObject* go = host.engine().find(what); go && go->activeInHierarchy()) {
        rect = go->getComponent<RectTransform>();
    }
    if (!rect || rect->screenRect().width <= 0.0f) return false;
    toCss(*gRun, rect->screenRect(), out);
    return true;
}

/// The stored whole number under `key` (0 when there is none).
EMSCRIPTEN_KEEPALIVE int harbor_pref(const char* key) {
    return GameStore::getInt(key);
}

/// The player's ship's position in the world into `out` (x, y, z); false when there is none.
EMSCRIPTEN_KEEPALIVE bool harbor_ship(double* out) {
    GameObject* ship = gRun ? gRun->host->engine().findWithTag("Player") : nullptr;
    if (!ship) return false;
    const glm::vec3 p = ship->transform().position();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    return true;
}
}

int runApp(const std::vector<std::string>& args, const RegisterClasses& registerClasses,
           const PrepareDirectScene& prepareDirectScene) {
    const ParsedOptions parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "harbor-pilot: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("harbor-pilot %s\n", HARBOR_VERSION);
        return 0;
    }
    registerClasses();

    auto* run = new WebRun;
    WebRun& r = *run;
    r.options = parsed.options;
    r.prepare = prepareDirectScene;
    r.limit = frameLimit(r.options);
    r.prefs = Prefs::open(r.options.dataDir.empty() ? fs::path(kStoreDir) : fs::path(r.options.dataDir));
    GameStore::install(&r.prefs);

    std::string error;
    r.context = WebGlContext::create("#canvas", &error);
    if (r.context) r.renderer = GlRenderer::create(*r.context, &error);
    if (!r.renderer) {
        std::fprintf(stderr, "harbor-pilot: cannot draw in the page: %s\n", error.c_str());
        tellPage(("cannot draw in the page: " + error).c_str());
        return 1;
    }
    log().info("drawing with WebGL 2 on '{}'", r.renderer->deviceName());
    r.host = std::make_unique<GameHost>(HostSettings{kAssetDir, false, r.renderer.get(), r.context.get()});
    r.settings = std::make_unique<SettingsApplier>(r.host->engine(), r.host->render());
    r.host->application().setClipboardHook([](std::string_view text) {
        const std::string copy(text);
        EM_ASM({ if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString($0)).catch(() => {}); },
               copy.c_str());
    });
    r.touch = std::make_unique<WebTouchInput>("#canvas");
    r.host->input().addSource(*r.touch);
    if (const int status = begin(r)) {
        tellPage("the game could not start; the browser's console says why");
        return status;
    }
    gRun = run;

    // 0 frames per second: the browser's animation frames, as often as the screen refreshes.
    emscripten_set_main_loop_arg(frame, run, 0, false);
    return 0;
}

} // namespace hp
