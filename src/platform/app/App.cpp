#include "platform/app/App.h"

#include "platform/app/AssetDir.h"
#include "platform/app/AwayPause.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Autopilot.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputScript.h"
#include "platform/app/ReplayRun.h"
#include "platform/app/RunExtras.h"
#include "platform/app/ScreenshotDir.h"
#include "platform/app/SettingsApplier.h"
#include "platform/app/StateHash.h"
#include "platform/app/Validate.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Picture.h"
#include "platform/render/Window.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/store/GameStore.h"
#include "platform/store/PlayerSettings.h"
#include "platform/store/Prefs.h"
#include "platform/video/VideoDecoder.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#ifndef HARBOR_VERSION
#define HARBOR_VERSION "0.0.0"
#endif

namespace hp {

namespace fs = std::filesystem;

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.25f; // seconds

const fs::path& assetDir() {
    static const fs::path dir = findAssetDir(processAssetSearch());
    return dir;
}

/// False, with one line naming the places looked in, when no assets can be found.
bool haveAssets() {
    if (!assetDir().empty()) return true;
    std::string places;
    for (const fs::path& p : assetCandidates(processAssetSearch()))
        places += (places.empty() ? "" : ", ") + p.string();
    std::fprintf(stderr, "harbor-pilot: no game assets in %s; set HARBOR_ASSETS to the assets folder\n",
                 places.c_str());
    return false;
}

/// Loads every scene of the build and every template; prints each problem.
int validate(const RegisterClasses& registerClasses) {
    registerClasses();
    const int problems = validateContent(assetDir());
    std::printf("%s\n", problems ? "validation failed" : "every scene and template is valid");
    return problems ? 1 : 0;
}

long frameLimit(const Options& o, float frameSeconds) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<long>(std::ceil(*o.seconds / frameSeconds));
    return -1;
}

/// Starts the build's first scene, then the chosen one once the first has made its long-lived
/// objects; false when the chosen one does not exist.
bool startScenes(GameHost& host, const Options& o) {
    if (!o.scene.empty() && host.engine().scenes().buildIndexOf(o.scene) < 0 &&
        !fs::exists(assetDir() / "scenes" / (o.scene + ".json"))) {
        std::fprintf(stderr, "harbor-pilot: no scene named '%s'\n", o.scene.c_str());
        return false;
    }
    host.engine().scenes().load(0);
    return true;
}

/// The --input script's player, or null (also when the script is malformed: see `ok`). The
/// autopilot's hands are a player too.
std::unique_ptr<InputScriptPlayer> scriptPlayer(GameHost& host, const Options& o, bool& ok) {
    ok = true;
    if (o.inputScript.empty() && !o.autopilot) return nullptr;
    if (o.inputScript.empty()) return std::make_unique<InputScriptPlayer>(host.engine(), host.script(), host.ui(), std::vector<InputCommand>{});
    std::vector<std::string> errors;
    auto script = loadInputScript(o.inputScript, errors);
    for (const auto& e : errors) std::fprintf(stderr, "harbor-pilot: %s\n", e.c_str());
    ok = errors.empty();
    if (!ok) return nullptr;
    return std::make_unique<InputScriptPlayer>(host.engine(), host.script(), host.ui(), std::move(script));
}

PrepareDirectScene gPrepare;
std::optional<RunLog> gReplay; // --replay's run, read before the store opens

void afterFirstFrame(GameHost& host, const Options& o, long frame) {
    if (frame != 0 || o.scene.empty()) return;
    if (gPrepare) gPrepare(o.scene);
    host.engine().scenes().load(o.scene);
}

/// F12: a fresh name in the pictures folder, made if need be; "" (logged) when it cannot be.
std::string screenshotName() {
    const fs::path dir = screenshotDirectory([](const char* name) { return std::getenv(name); });
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        log().error("screenshot: cannot make the folder {}: {}", dir.string(), ec.message());
        return {};
    }
    return screenshotPath(dir, std::time(nullptr)).string();
}

/// What plays beside the game in one run: a script, the autopilot, the recorder.
struct Run {
    std::unique_ptr<InputScriptPlayer> player;
    std::unique_ptr<Autopilot> autopilot;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<ReplayRun> replay;
    std::shared_ptr<void> extras;

    /// Reads the scenes and starts them with what the options ask for; 0, or the exit status.
    /// `device` is the window's input, recorded after the scripted input.
    int begin(GameHost& host, const Options& o, InputSource* device = nullptr) {
        if (!host.installScenes()) return 1;
        bool scriptOk = true;
        player = scriptPlayer(host, o, scriptOk);
        if (!scriptOk) return 2;
        if (gReplay) replay = std::make_unique<ReplayRun>(host, std::move(*gReplay));
        if (!startScenes(host, o)) return 2;
        if (RunExtras::make) extras = RunExtras::make(host.engine());
        if (o.autopilot) autopilot = std::make_unique<Autopilot>(host.engine(), *player);
        if (!o.recordFile.empty()) {
            std::vector<InputSource*> sources{&host.script()};
            if (device) sources.push_back(device);
            recorder = std::make_unique<InputRecorder>(host.engine(), host.input(), host.ui(), o.recordFile, sources);
            if (!recorder->ok()) {
                std::fprintf(stderr, "harbor-pilot: cannot write the input record %s\n", o.recordFile.c_str());
                return 2;
            }
        }
        return 0;
    }

    /// The state hash line, when asked for, once the last frame has run.
    static void end(GameHost& host, const Options& o) {
        if (o.stateHash) std::printf("%s\n", StateHash::line(StateHash::of(host.engine())).c_str());
    }

    /// A replay that does not end in its run's state says so: 3 then, else 0.
    int replayVerdict(GameHost& host) const {
        if (!replay) return 0;
        const std::uint64_t hash = StateHash::of(host.engine());
        if (replay->onTime() && hash == replay->run().hash) {
            log().info("replay: {} ended as its run did ({:016x})", replay->run().scene, hash);
            return 0;
        }
        std::fprintf(stderr, "harbor-pilot: the replay of %s ended in state %016llx, its run in %016llx\n",
                     replay->run().scene.c_str(), static_cast<unsigned long long>(hash),
                     static_cast<unsigned long long>(replay->run().hash));
        return 3;
    }
};

/// No window: fixed frames. With a screenshot wanted, frames are drawn offscreen.
int runHeadless(const Options& o) {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;
    if (!o.screenshot.empty()) {
        std::string error;
        context = OffscreenContext::create(o.width, o.height, &error);
        if (context) renderer = GlRenderer::create(*context, &error);
        if (!renderer) {
            std::fprintf(stderr, "harbor-pilot: cannot render offscreen for the screenshot: %s\n",
                         error.c_str());
            return 1;
        }
    }
    GameHost host(HostSettings{assetDir(), true, renderer.get(), context.get()});
    SettingsApplier settings(host.engine(), host.render());
    Run run;
    if (const int status = run.begin(host, o)) return status;
    // A recording's frames run as long as they did when it was made, and it ends where they end.
    const std::vector<float> recorded = run.player ? run.player->frameTimes() : std::vector<float>{};
    if (run.player) run.player->setScreenHook([&host](int w, int h) { host.render().setHeadlessSize({w, h}); });
    long limit = frameLimit(o, kHeadlessFrame);
    if (limit < 0 && !recorded.empty()) limit = static_cast<long>(recorded.size());
    if (limit < 0 && run.replay) limit = run.replay->frames();
    const long shotFrame = o.screenshot.empty() ? -1 : static_cast<long>(std::ceil(o.at / kHeadlessFrame));
    if (shotFrame >= 0 && (limit < 0 || limit <= shotFrame)) limit = shotFrame + 1;
    for (long f = 0; (limit < 0 || f < limit) && !host.application().quitRequested(); ++f) {
        if (f == shotFrame) host.render().requestScreenshot(o.screenshot);
        const auto i = static_cast<std::size_t>(f);
        const float dt = i < recorded.size() ? recorded[i] : kHeadlessFrame;
        host.engine().frame(run.replay ? run.replay->frameSeconds(f, dt) : dt);
        afterFirstFrame(host, o, f);
    }
    log().info("ran {} frames; scene '{}'", host.engine().time().frameCount,
               host.engine().scenes().activeName());
    Run::end(host, o);
    if (shotFrame >= 0 && !host.render().lastScreenshotError().empty()) return 1;
    return run.replayVerdict(host);
}

/// A window, sound, the keyboard, mouse and gamepads; frames as fast as the settings allow.
int runWindowed(const Options& o) {
    std::string error;
    auto window = Window::open(WindowSettings{}, &error);
    if (!window) {
        std::fprintf(stderr,
                     "harbor-pilot: cannot open a window (%s); without a display run it headless, "
                     "e.g. --headless --seconds 10, or --headless --screenshot shot.png --at 5\n",
                     error.c_str());
        return 1;
    }
    auto renderer = GlRenderer::create(*window, &error);
    if (!renderer) {
        std::fprintf(stderr, "harbor-pilot: cannot draw in the window: %s\n", error.c_str());
        return 1;
    }
    // Beside the splash scene's load, once GL has loaded and looked up what it needs (loading
    // both at once would only queue them on the loader's lock): the splash opens its video at once.
    VideoDecoder::preload();
    Picture icon;
    if (readPicture((assetDir() / "textures" / "app_icon.png").string(), icon, &error))
        window->setIcon(icon);
    else
        log().warn("window icon: {}", error);
    GameHost host(HostSettings{assetDir(), false, renderer.get(), window.get()});
    SettingsApplier settings(host.engine(), host.render());
    host.application().setKeepAwakeHook([](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
    host.application().setClipboardHook([](std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); });
    SdlInput sdl;
    host.input().addSource(sdl);
    sdl.openDevices();
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window->nativeHandle()), &w, &h);
    const glm::ivec2 pixels = window->drawableSize();
    sdl.setWindowSize(w, h, pixels.x, pixels.y);
    Run run;
    if (const int status = run.begin(host, o, &sdl)) return status;

    using Clock = std::chrono::steady_clock;
    long limit = frameLimit(o, kHeadlessFrame);
    if (limit < 0 && run.replay) limit = run.replay->frames();
    // --screenshot: the first frame at or after --at seconds of game time; the run then ends
    // unless --frames or --seconds ask for more.
    bool shotTaken = o.screenshot.empty();
    long shotFrame = -1;
    Clock::time_point last = Clock::now();
    int vsync = -2;
    bool running = true;
    AwayPause away(host);
    for (long f = 0; running && (limit < 0 || f < limit) && !host.application().quitRequested(); ++f) {
        if (!shotTaken && host.engine().time().unscaledTime + 1e-6 >= o.at) {
            host.render().requestScreenshot(o.screenshot);
            shotTaken = true;
            shotFrame = f;
        } else if (shotFrame >= 0 && f > shotFrame && limit < 0) {
            break;
        }
        const Clock::time_point start = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const glm::ivec2 px = window->drawableSize();
                sdl.setWindowSize(e.window.data1, e.window.data2, px.x, px.y);
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                away.windowLeft(settings.current().pauseOnFocusLoss);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) away.windowBack();
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.scancode == SDL_SCANCODE_F11)
                    GameStore::setInt(PlayerSettings::kFullScreen, window->fullscreen() ? 0 : 1);
                if (e.key.keysym.scancode == SDL_SCANCODE_F12)
                    if (std::string name = screenshotName(); !name.empty()) host.render().requestScreenshot(name);
            }
            sdl.handleEvent(&e);
        }
        const TimeState& t = host.engine().time();
        const PlayerSettings& want = settings.current();
        if (want.fullScreen != window->fullscreen()) window->setFullscreen(want.fullScreen);
        // Following the display: its refresh paces the frames, not the levels' own cap.
        if (const int v = want.followDisplay ? 1 : t.vSyncCount; v != vsync) {
            vsync = v;
            window->setVsync(vsync > 0);
        }
        // A hitch (a scene loading, a busy machine) counts as a quarter second at most, so the
        // game does not leap, and taps timed in a script still meet the screen they were for.
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), kLongestFrame);
        last = start;
        host.engine().frame(run.replay ? run.replay->frameSeconds(f, kHeadlessFrame) : f == 0 ? kHeadlessFrame : dt);
        afterFirstFrame(host, o, f); // the render step has shown the frame
        // Away, ten quiet frames a second are plenty.
        if (away.away() || (t.targetFrameRate > 0 && !want.followDisplay)) {
            const auto budget = std::chrono::duration<double>(away.away() ? 0.1 : 1.0 / t.targetFrameRate);
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(budget));
        }
    }
    log().info("ran {} frames; scene '{}'", host.engine().time().frameCount, host.engine().scenes().activeName());
    Run::end(host, o);
    if (shotFrame >= 0 && !host.render().lastScreenshotError().empty()) return 1;
    return run.replayVerdict(host);
}
} // namespace

int runApp(const std::vector<std::string>& args, const RegisterClasses& registerClasses,
           const PrepareDirectScene& prepareDirectScene) {
    gPrepare = prepareDirectScene;
    // Players and packagers see info and above; HARBOR_LOG_LEVEL=debug shows the game's
    // diagnostic lines too.
    if (!std::getenv("HARBOR_LOG_LEVEL")) log().set_level(spdlog::level::info);
    const ParsedOptions parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "harbor-pilot: %s\n", parsed.error.c_str());
        return 2;
    }
    Options o = parsed.options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("harbor-pilot %s\n", HARBOR_VERSION);
        return 0;
    }
    if (!o.logFile.empty()) {
        try {
            logToFile(o.logFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "harbor-pilot: cannot write the log file %s: %s\n", o.logFile.c_str(),
                         e.what());
            return 2;
        }
    }
    if (!haveAssets()) return 1;
    if (o.validate) return validate(registerClasses);

    if (!o.replayFile.empty()) {
        std::string error;
        gReplay = RunLog::read(o.replayFile, error);
        if (!gReplay) {
            std::fprintf(stderr, "harbor-pilot: %s\n", error.c_str());
            return 2;
        }
        o.scene = gReplay->scene;
    }
    registerClasses();
    // A replay brings its own store values and keeps none.
    Prefs prefs = !o.replayFile.empty() ? Prefs::inMemory()
                                        : Prefs::open(o.dataDir.empty() ? Prefs::defaultDirectory() : fs::path(o.dataDir));
    GameStore::install(&prefs);
    const int status = o.headless ? runHeadless(o) : runWindowed(o);
    prefs.checkpoint();
    GameStore::install(nullptr);
    return status;
}

} // namespace hp
