// The desktop's frame rate of a level under the autopilot, drawn on the offscreen GL context at
// the browser bench's size: the figure bench/web/run prints beside the browser's. Each frame is
// finished (glFinish), so the GPU's share is counted as the browser's compositor counts it.
//   ./build/bench/web/hp_web_bench [SCENE] [WIDTHxHEIGHT] [SECONDS]     (Level2 915x412 10)
#include "game/GameClasses.h"
#include "platform/app/Autopilot.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "platform/app/SettingsApplier.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/store/GameStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// As the browser bench: under way and past the level's start-up before the clock starts.
constexpr int kWarmUpFrames = 480;

int fail(const std::string& what) {
    std::fprintf(stderr, "hp_web_bench: %s\n", what.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace hp;
    const std::string scene = argc > 1 ? argv[1] : "Level2";
    int width = 915, height = 412;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0))
        return fail("size '" + std::string(argv[2]) + "' is not WIDTHxHEIGHT");
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;
    if (seconds <= 0.0) return fail("seconds '" + std::string(argc > 3 ? argv[3] : "") + "' is not a positive number");

    setenv("LP_NUM_THREADS", "2", 0);
    std::string why;
    auto context = OffscreenContext::create(width, height, &why);
    auto renderer = context ? GlRenderer::create(*context, &why) : nullptr;
    if (!renderer) return fail("no GL: " + why);
    Prefs prefs = Prefs::inMemory(); // a fresh store, as a first visit to the page
    GameStore::install(&prefs);
    registerGameClasses();
    double fps = 0.0, medianMs = 0.0;
    long frames = 0;
    {
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
        SettingsApplier settings(host.engine(), host.render());
        if (!host.installScenes()) return fail("the scenes could not be read");
        if (host.engine().scenes().buildIndexOf(scene) < 0) return fail("no scene named '" + scene + "'");
        host.engine().scenes().load(0);
        host.engine().frame(kFrame);
        prepareDirectScene(scene);
        host.engine().scenes().load(scene);
        InputScriptPlayer hands(host.engine(), host.script(), host.ui(), {});
        Autopilot pilot(host.engine(), hands);
        for (int i = 0; i < kWarmUpFrames; ++i) host.engine().frame(kFrame);
        renderer->finish();

        using Clock = std::chrono::steady_clock;
        std::vector<double> times;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        while (std::chrono::duration<double>(last - start).count() < seconds) {
            host.engine().frame(kFrame);
            renderer->finish();
            const Clock::time_point now = Clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        frames = static_cast<long>(times.size());
        fps = static_cast<double>(frames) / std::chrono::duration<double>(last - start).count();
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        medianMs = times[static_cast<std::size_t>(frames / 2)];
    }
    GameStore::install(nullptr);
    std::printf("desktop %s %dx%d: %.1f fps over %ld frames; median frame %.1f ms (offscreen GL on '%s', LP_NUM_THREADS=%s)\n",
                scene.c_str(), width, height, fps, frames, medianMs, renderer->deviceName().c_str(),
                std::getenv("LP_NUM_THREADS"));
    return 0;
}
