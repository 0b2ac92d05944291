// The speed and memory figures of the levels as shipped, started the way the program starts them
// (the first scene, then the level after the first frame) and sailed by the autopilot:
//   hp_perf_bench headless LEVEL  fixed 1/60 s frames for 60 s: first load, µs a frame beside the
//                                 level's bare physics, heap calls of the steady frames (each
//                                 allocating frame with its event) and the final state
//   hp_perf_bench rendered LEVEL  in a window (a display is needed; Xvfb will do), frame cap off:
//                                 first load and frames per second beside a clear-only loop
//   hp_perf_bench launch T0       in a window: T0 (CLOCK_REALTIME ns taken before exec) to the
//                                 first splash frame and to the first menu frame
// bench/perf/run-all runs every mode for every level, pinned, with the program's own peak RSS.
#include "game/GameClasses.h"
#include "HeapCounter.h"
#include "platform/app/Autopilot.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "game/hud/IngameUiManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Window.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/store/Prefs.h"
#include "platform/video/VideoDecoder.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace hp {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void eachObject(GameObject& go, const auto& fn) {
    fn(go);
    for (Transform* c : go.transform().children())
        eachObject(c->gameObject(), fn);
}

void eachObject(Engine& engine, const auto& fn) {
    for (GameObject* root : engine.roots())
        eachObject(*root, fn);
}

/// FNV-1a over where everything is and how it moves: equal runs give equal digests.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

void printFinalState(Engine& engine) {
    Digest d;
    int medals = 0;
    eachObject(engine, [&](GameObject& go) {
        d.add(go.name().data(), go.name().size());
        d.add(go.activeInHierarchy());
        d.add(go.transform().position());
        d.add(go.transform().rotation());
        if (const Rigidbody* rb = go.getComponent<Rigidbody>(); rb && rb->bodyId() != kNoBody) {
            d.add(rb->velocity());
            d.add(rb->angularVelocity());
        }
        if (go.compareTag("Medal") && go.activeInHierarchy()) ++medals;
    });
    std::printf("  final state %016llx; medals left %d", static_cast<unsigned long long>(d.h), medals);
    if (IngameUiManager* hud = IngameUiManager::instance.get()) std::printf("; coins %d", hud->coins);
    std::printf("\n");
    eachObject(engine, [&](GameObject& go) {
        const Rigidbody* rb = go.getComponent<Rigidbody>();
        if (!go.compareTag("Player") || !rb || rb->bodyId() == kNoBody) return;
        const glm::vec3 p = go.transform().position(), v = rb->velocity();
        const glm::quat q = go.transform().rotation();
        std::printf("  ship %s at (%.6f %.6f %.6f) turned (%.6f %.6f %.6f %.6f) moving (%.6f %.6f %.6f)\n",
                    go.name().c_str(), p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z);
    });
}

/// The level's bodies and shapes stepped without the game, each floating body held up by a force
/// that cancels gravity (what the sea does on average): µs per 60 Hz frame.
double barePhysicsPerFrame(GameHost& host) {
    PhysicsWorld& world = host.physics().world();
    std::vector<std::pair<BodyId, float>> bodies;
    eachObject(host.engine(), [&](GameObject& go) {
        const Rigidbody* rb = go.getComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled() && rb->bodyId() != kNoBody && !rb->isKinematic && rb->useGravity)
            bodies.emplace_back(rb->bodyId(), rb->mass);
    });
    const float dt = host.engine().time().fixedDeltaTime;
    const glm::vec3 lift = -world.gravity();
    constexpr int kSteps = 3000;
    const Clock::time_point t = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        for (const auto& [body, mass] : bodies)
            world.addForce(body, lift * mass);
        world.step(dt);
    }
    const double stepUs = 1000.0 * msSince(t) / kSteps;
    return stepUs * static_cast<double>(kFrame / dt);
}

// The scripted events a frame may allocate for, each known by a function on the stack of the
// call: the first of these that a call's stack holds names its event.
struct HeapEvent {
    const char* event;
    std::vector<const char*> functions;
};
const std::vector<HeapEvent> kHeapEvents = {
    {"log line", {"LogCapture::Sink", "spdlog::", "maskSetting"}}, // the last spells a secret for a line
    {"object created", {"SceneLoader::instantiate", "Engine::createObject"}},
    {"object destroyed", {"Engine::destroy", "Engine::sweepDestroyed"}},
    {"speech line", {"IngameUiManager::subtitle", "captainVoice"}},
    {"effect started", {"TweenStep::play", "Tweens::add", "TweenArgs::", "ParticleSystem::Play", "ParticleEmitter::reserve", "AudioSource::play", "SoundSource::play"}},
    {"autopilot (the stand-in player, not the game)", {"Autopilot::"}},
};

struct AllocatingFrame {
    long frame;
    std::size_t calls;
    long objects; // change in the object count
    std::size_t logLines;
    std::vector<std::string> events;      // of the kept calls, each once
    std::vector<std::string> unexplained; // sites of kept calls under no event, each once
};

void addOnce(std::vector<std::string>& to, std::string s) {
    if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(std::move(s));
}

AllocatingFrame classify(long frame, std::size_t calls, long objects, std::size_t logLines) {
    AllocatingFrame a{frame, calls, objects, logLines, {}, {}};
    for (int i = 0; i < bench::heapStacks(); ++i) {
        const HeapEvent* found = nullptr;
        for (const HeapEvent& e : kHeapEvents)
            for (const char* f : e.functions)
                if (!found && bench::heapStackHas(i, f)) found = &e;
        if (found) addOnce(a.events, found->event);
        else addOnce(a.unexplained, bench::heapSite(i));
    }
    return a;
}

std::string joined(const std::vector<std::string>& parts, const char* by) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : by) + p;
    return out;
}

int headless(const std::string& level) {
    LogCapture logs;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true});
        Engine& engine = host.engine();
        if (!host.installScenes()) return 1;
        InputScriptPlayer hands(engine, host.script(), host.ui(), {});
        engine.scenes().load(0);
        Autopilot pilot(engine, hands);
        const auto frames = static_cast<long>(std::ceil(60.0 / kFrame));
        std::vector<double> us;
        us.reserve(static_cast<std::size_t>(frames));
        std::vector<AllocatingFrame> allocating;
        allocating.reserve(static_cast<std::size_t>(frames));
        std::size_t steadyCalls = 0;
        long steadyFrames = 0;
        double loadMs = 0.0;
        Clock::time_point loadStart;
        for (long f = 0; f < frames; ++f) {
            const auto objects = static_cast<long>(engine.objectCount());
            const std::size_t lines = logs.lines().size();
            bench::markHeap();
            const std::size_t before = bench::heapCalls();
            const Clock::time_point t = Clock::now();
            engine.frame(kFrame);
            const double ms = msSince(t);
            const std::size_t calls = bench::heapCalls() - before;
            if (f == 0) {
                loadStart = Clock::now();
                prepareDirectScene(level);
                engine.scenes().load(level);
            } else if (f == 1) {
                loadMs = msSince(loadStart);
            } else {
                us.push_back(1000.0 * ms);
                ++steadyFrames;
                steadyCalls += calls;
                if (calls)
                    allocating.push_back(classify(f, calls, static_cast<long>(engine.objectCount()) - objects,
                                                  logs.lines().size() - lines));
            }
        }
        double sum = 0.0;
        for (double u : us)
            sum += u;
        const double mean = us.empty() ? 0.0 : sum / static_cast<double>(us.size());
        const auto worst = std::max_element(us.begin(), us.end());
        const double bare = barePhysicsPerFrame(host);
        const double frameUs = 1e6 * kFrame;
        long silent = 0;
        for (const AllocatingFrame& a : allocating)
            silent += !a.unexplained.empty();
        std::printf("headless %-8s first load %7.1f ms | median %6.1f us/frame (mean %6.1f) = %6.0fx real time | "
                    "bare physics %5.1f us/frame (frame/bare %.2f) | heap: %zu of %ld frames, %.3f calls/frame, "
                    "%ld UNEXPLAINED | worst frame %.0f us (frame %ld)\n",
                    level.c_str(), loadMs, median(us), mean, frameUs / median(us), bare, median(us) / bare, allocating.size(),
                    steadyFrames, static_cast<double>(steadyCalls) / static_cast<double>(steadyFrames), silent,
                    worst == us.end() ? 0.0 : *worst, static_cast<long>(worst - us.begin()) + 2);
        // Every allocating frame with its events; a call under none of them is a fault to find.
        for (const AllocatingFrame& a : allocating) {
            std::printf("  frame %5ld: %3zu calls; objects %+ld, log lines %zu; %s", a.frame, a.calls, a.objects,
                        a.logLines, joined(a.events, ", ").c_str());
            if (!a.unexplained.empty())
                std::printf("%sUNEXPLAINED at %s", a.events.empty() ? "" : "; ", joined(a.unexplained, " | ").c_str());
            std::printf("\n");
        }
        printFinalState(engine);
    }
    return 0;
}

std::unique_ptr<Window> openWindow(std::unique_ptr<GlRenderer>& renderer) {
    std::string error;
    WindowSettings settings;
    settings.vsync = false;
    auto window = Window::open(settings, &error);
    if (window) renderer = GlRenderer::create(*window, &error);
    if (renderer) VideoDecoder::preload(); // where the program's windowed start does
    if (!renderer) {
        std::fprintf(stderr, "hp_perf_bench: no window to draw in: %s\n", error.c_str());
        return nullptr;
    }
    return window;
}

void pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// The program's windowed frame (the render step shows it).
void windowedFrame(GameHost& host, float dt) {
    host.engine().time().targetFrameRate = -1; // a frame-rate setting of "unlimited"
    pumpEvents();
    host.engine().frame(dt);
}

/// CPU time so far of this process's threads, ms: the game thread's and the GL rasteriser's
/// ("llvmpipe-N") together. Unlike frame times they hold up on a loaded machine.
struct ThreadTimes {
    double game = 0.0, raster = 0.0;
};
ThreadTimes threadTimes() {
    ThreadTimes out;
    const std::string self = std::to_string(getpid());
    const std::filesystem::path tasks = "/proc/self/task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream comm(task.path() / "comm"), sched(task.path() / "schedstat");
        std::string name;
        double ns = 0.0;
        std::getline(comm, name);
        sched >> ns;
        if (task.path().filename() == self) out.game += ns / 1e6;
        else if (name.rfind("llvmpipe", 0) == 0) out.raster += ns / 1e6;
    }
    return out;
}

int rendered(const std::string& level) {
    std::unique_ptr<GlRenderer> renderer;
    auto window = openWindow(renderer);
    if (!window) return 1;
    double loadMs = 0.0, fps = 0.0, medianMs = 0.0;
    int warmFrames = 0;
    ThreadTimes cpu;
    std::size_t items = 0, triangles = 0;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, false, renderer.get(), window.get()});
        Engine& engine = host.engine();
        if (!host.installScenes()) return 1;
        InputScriptPlayer hands(engine, host.script(), host.ui(), {});
        engine.scenes().load(0);
        Autopilot pilot(engine, hands);
        windowedFrame(host, kFrame);
        // The splash's frames, as many as the renderer's warm-up takes (the game's splash video
        // lasts longer than that): a level is asked for only after them.
        while (renderer->warmUp(0)) {
            windowedFrame(host, kFrame);
            ++warmFrames;
        }
        Clock::time_point t = Clock::now();
        prepareDirectScene(level);
        engine.scenes().load(level);
        Clock::time_point last = Clock::now();
        windowedFrame(host, kFrame);
        loadMs = msSince(t);
        // Two seconds under way first, then six measured.
        std::vector<double> frameMs;
        frameMs.reserve(4096);
        long frames = 0;
        for (const Clock::time_point start = Clock::now(); msSince(start) < 8000.0;) {
            const Clock::time_point now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            windowedFrame(host, dt);
            if (msSince(start) < 2000.0) {
                t = Clock::now();
                cpu = threadTimes();
                continue;
            }
            ++frames;
            frameMs.push_back(1000.0 * dt);
        }
        fps = 1000.0 * static_cast<double>(frames) / msSince(t);
        for (const DrawItem& item : host.render().lastDrawList().items)
            triangles += item.mesh ? item.mesh->triangleCount() : 0;
        items = host.render().lastDrawList().items.size();
        const ThreadTimes end = threadTimes();
        cpu = {(end.game - cpu.game) / static_cast<double>(frames), (end.raster - cpu.raster) / static_cast<double>(frames)};
        medianMs = median(frameMs);
    }
    long cleared = 0;
    const ThreadTimes clearStart = threadTimes();
    const Clock::time_point t = Clock::now();
    while (msSince(t) < 3000.0) {
        pumpEvents();
        renderer->beginFrame(window->drawableSize());
        renderer->endFrame();
        ++cleared;
    }
    const double clearFps = 1000.0 * static_cast<double>(cleared) / msSince(t);
    const ThreadTimes clearEnd = threadTimes();
    const double clearRaster = (clearEnd.raster - clearStart.raster) / static_cast<double>(cleared);
    std::printf("rendered %-8s %4zu meshes, %6zu triangles | first load %7.1f ms | %6.1f fps (median frame %.1f ms; cpu a frame: game thread %.1f ms, "
                "rasteriser %.1f ms) | clear-only %6.1f fps (rasteriser %.1f ms) | %s, LP_NUM_THREADS=%s | warm-up %d splash frames\n",
                level.c_str(), items, triangles, loadMs, fps, medianMs, cpu.game, cpu.raster, clearFps, clearRaster, renderer->deviceName().c_str(),
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "unset", warmFrames);
    renderer.reset(); // while its context lives
    return 0;
}

double msSinceLaunch(long long t0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - static_cast<double>(t0)) /
           1e6;
}

int launch(long long t0) {
    // Where the time before the first frame goes, so a change can show which part it cut.
    const double atMain = msSinceLaunch(t0);
    std::unique_ptr<GlRenderer> renderer;
    auto window = openWindow(renderer);
    if (!window) return 1;
    const double atWindow = msSinceLaunch(t0);
    double splash = -1.0, requested = -1.0, menu = -1.0, atHost = -1.0, menuFrame = -1.0;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, false, renderer.get(), window.get()});
        Engine& engine = host.engine();
        if (!host.installScenes()) return 1;
        engine.scenes().load(0);
        atHost = msSinceLaunch(t0);
        Clock::time_point last = Clock::now();
        for (long f = 0; menu < 0.0 && f < 100000; ++f) {
            const Clock::time_point now = Clock::now();
            const float dt = f == 0 ? kFrame : std::chrono::duration<float>(now - last).count();
            last = now;
            windowedFrame(host, dt);
            if (f == 0) splash = msSinceLaunch(t0);
            if (requested < 0.0 && engine.scenes().loadPending()) requested = msSinceLaunch(t0);
            if (engine.scenes().activeName() == "Menu") {
                menu = msSinceLaunch(t0);
                menuFrame = msSince(now);
            }
        }
    }
    std::printf("launch   first splash frame %6.1f ms | first menu frame %6.1f ms, %6.1f ms with the intro "
                "video's %.0f ms aside | to main %.0f, window and GL %.0f, host and splash scene %.0f, first "
                "frame %.0f ms, first menu frame's own %.0f ms\n",
                splash, menu, menu - (requested - splash), requested - splash, atMain, atWindow - atMain,
                atHost - atWindow, splash - atHost, menuFrame);
    renderer.reset(); // while its context lives
    return 0;
}

} // namespace
} // namespace hp

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hp_perf_bench headless|rendered LEVEL, or hp_perf_bench launch T0_NS\n");
        return 2;
    }
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    hp::Prefs prefs = hp::Prefs::inMemory();
    hp::GameStore::install(&prefs);
    hp::registerGameClasses();
    const std::string mode = argv[1];
    int status = 2;
    if (mode == "headless") status = hp::headless(argv[2]);
    if (mode == "rendered") status = hp::rendered(argv[2]);
    if (mode == "launch") status = hp::launch(std::atoll(argv[2]));
    hp::GameStore::install(nullptr);
    return status;
}
