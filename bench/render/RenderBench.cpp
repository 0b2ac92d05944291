// Frame time at 1280x720 on the offscreen context: a level-like scene (sky, twelve-wave ocean
// grid, 30 meshes, sun and two point lights, a HUD of quads and text) against a loop that only
// clears. Each frame ends with glFinish, since the offscreen path never waits for the GPU.
// Run: LP_NUM_THREADS=2 build/bench/render/hp_render_bench
// HP_BENCH_SHOT=file.png also saves the last level frame, to see what was measured.
#include "platform/render/Canvas2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screenshot.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <glm/ext/matrix_transform.hpp>
#include <memory>
#include <string>

namespace hp {
namespace {

// Two benchmarks time frames drawn by one shared offscreen renderer, which is made on first use
// and kept for the rest of the process. Each builds its draw list before the timed loop and then
// sends it through the same begin, draw, end and finish sequence, so their rates differ only by
// what is drawn. The level case changes just the ocean's time and the HUD between frames. If the
// context or the renderer can't be made, both skip with the stored reason.
constexpr int kWidth = 1280, kHeight = 720;

// Members are destroyed in reverse order, so the renderer goes before the context it was created
// on; keep the context declared first.
struct Gpu {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::string why;
};

// The static is initialised once, so a failed start is kept too and not retried. A null renderer
// covers both failures, with the message of the step that failed in why.
Gpu& gpu() {
    static Gpu g = [] {
        Gpu made;
        // This must come before the context is created, because Mesa's software rasteriser reads
        // the variable when it starts up. The final 0 leaves a value already in the environment
        // alone.
        setenv("LP_NUM_THREADS", "2", 0); // two cores unless told otherwise
        made.context = OffscreenContext::create(kWidth, kHeight, &made.why);
        if (made.context) made.renderer = GlRenderer::create(*made.context, &made.why);
        if (made.renderer)
            std::fprintf(stderr, "hp_render_bench: %s on %s, LP_NUM_THREADS=%s\n",
                         made.context->backendName(), made.renderer->deviceName().c_str(),
                         std::getenv("LP_NUM_THREADS"));
        return made;
    }();
    return g;
}

CameraView mainCamera() {
    CameraView cam;
    cam.position = {0.0f, 6.0f, -18.0f};
    cam.view = CameraView::lookAt(cam.position, {0.0f, 0.0f, 10.0f});
    cam.projection = CameraView::perspective(60.0f, float(kWidth) / float(kHeight), 0.3f, 1000.0f);
    return cam;
}

// A null canvas leaves out the HUD pass. Otherwise it comes after the scene, so that the HUD lies
// on top.
void frame(Renderer& r, const DrawList& list, const Canvas2D* canvas) {
    r.beginFrame({kWidth, kHeight});
    r.drawScene(list);
    if (canvas) r.drawCanvas(*canvas);
    r.endFrame();
    r.finish();
}

void BM_LevelFrame(benchmark::State& state) {
    Gpu& g = gpu();
    if (!g.renderer) {
        state.SkipWithError(("no GL: " + g.why).c_str());
        return;
    }
    WaveSet waves;
    waves.count = kMaxWaves;
    // Each wave turns 0.7 rad from the one before and is smaller: wave 0 has 0.25 and 30, wave 1
    // about 0.19 and 21.4.
    for (int i = 0; i < kMaxWaves; ++i) {
        const float a = 0.7f * static_cast<float>(i);
        waves.waves[static_cast<std::size_t>(i)] = {
            {std::cos(a), std::sin(a)}, 0.25f / (1.0f + 0.3f * i), 30.0f / (1.0f + 0.4f * i), 0.4f, 0.5f * i};
    }
    Mesh grid = primitives::oceanGrid(400.0f, 64, 96); // centred under the camera in a level
    Material sea(ShaderKind::Lit, {0.05f, 0.25f, 0.4f, 1.0f}),
        sky(ShaderKind::Unlit, {0.3f, 0.5f, 0.85f, 1.0f});
    sea.setColor("_HorizonColor", {0.6f, 0.75f, 0.9f, 1.0f});
    Material hullPaint(ShaderKind::Lit, {0.8f, 0.2f, 0.1f, 1.0f}),
        pier(ShaderKind::Lit, {0.5f, 0.4f, 0.3f, 1.0f});
    Material buoy(ShaderKind::Lit, {1.0f, 0.8f, 0.1f, 1.0f}),
        glow(ShaderKind::Additive, {0.3f, 1.0f, 0.3f, 0.6f});
    Material glass(ShaderKind::Transparent, {0.6f, 0.8f, 1.0f, 0.4f});
    // Parallel to the materials below: index s picks a shape and its paint together.
    const char* shapes[] = {"Cube", "Cylinder", "Sphere", "Cone", "Capsule", "Hull"};
    const Material* materials[] = {&pier, &pier, &buoy, &buoy, &glass, &hullPaint};

    // The list stores plain pointers to the grid and materials above, so those locals must outlive
    // the loop.
    DrawList list;
    list.cameras.push_back(mainCamera());
    list.cameras.back().clear = ClearMode::Sky;
    list.cameras.back().sky = &sky;
    list.lights.addPoint({{4.0f, 3.0f, 6.0f}, {1.0f, 0.8f, 0.5f}, 12.0f});
    list.lights.addPoint({{-6.0f, 2.0f, 14.0f}, {0.4f, 0.6f, 1.0f}, 10.0f});
    // Six columns 5 apart from x = -12, five rows 8 apart from z = 0. Items 9, 19 and 29 glow
    // instead of taking their shape's paint; item 9 is a cone at x = 3, z = 8.
    for (int i = 0; i < 30; ++i) {
        const int s = i % 6;
        const glm::vec3 p(static_cast<float>((i % 6) * 5 - 12), 0.5f, static_cast<float>((i / 6) * 8));
        list.items.push_back({primitives::byName(shapes[s]).get(), i % 10 == 9 ? &glow : materials[s],
                              glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(1.5f)), 0});
    }
    // Matches the camera's z of -18 in mainCamera; move both together.
    const glm::mat4 underCamera = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -18.0f});
    list.oceans.push_back({&grid, &sea, underCamera, OceanWaves::from(waves, 1.0f), 0.0f, 0});
    // As a level's sea: the sky is drawn only above the grid's edge.
    list.oceans.back().gridRadius = 400.0f;
    // Radius, rings and spokes repeat the oceanGrid arguments and must change with them.
    list.oceans.back().gridRings = 64;
    list.oceans.back().gridSpokes = 96;

    std::string why;
    auto font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    if (!font) {
        state.SkipWithError(why.c_str());
        return;
    }
    Canvas2D hud;
    TextStyle label;
    label.size = 24.0f;
    int frames = 0;
    for (auto _ : state) {
        // Time advances 1/60 s per iteration however long a frame takes, so every run draws the
        // same wave sequence.
        list.oceans[0].time = static_cast<float>(frames++) / 60.0f;
        // The canvas is reused, so without this each frame would add its quads and text to the
        // last one's.
        hud.clear();
        for (int i = 0; i < 16; ++i)
            hud.quad({20.0f + 70.0f * i, 660.0f, 60.0f, 40.0f}, {0.1f, 0.1f, 0.1f, 0.6f});
        hud.quad({20.0f, 20.0f, 300.0f, 24.0f}, {0.2f, 0.8f, 0.2f, 0.9f}); // fuel bar
        hud.text(*font, "FUEL", {30.0f, 22.0f}, label);
        hud.text(*font, "Speed 12.4 kn", {20.0f, 60.0f}, label);
        hud.text(*font, "Park the ship between the buoys, then wait for the harbour master.", {340.0f, 20.0f},
                 [&] {
                     // Works on a copy, so wrapping and centring don't leak into the other labels.
                     TextStyle s = label;
                     s.wrapWidth = 600.0f;
                     s.align = TextAlign::Center;
                     return s;
                 }());
        frame(*g.renderer, list, &hud);
    }
    if (const char* shot = std::getenv("HP_BENCH_SHOT"); shot && !saveScreenshot(*g.renderer, shot, &why))
        std::fprintf(stderr, "hp_render_bench: %s\n", why.c_str());
    // A rate counter is divided by elapsed time: 180 iterations in 3 s report 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Counts the ocean grid and the items, not the sky or HUD.
    state.counters["triangles"] = static_cast<double>(grid.triangleCount() + [&] {
        std::size_t n = 0;
        for (const DrawItem& it : list.items)
            n += it.mesh->triangleCount();
        return n;
    }());
}
// Wall time is used because rasteriser threads do work that the calling thread's CPU time would
// miss.
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The list holds a camera and nothing to draw but still passes through drawScene, so that call's
// fixed cost is part of the baseline.
void BM_ClearOnly(benchmark::State& state) {
    Gpu& g = gpu();
    if (!g.renderer) {
        state.SkipWithError(("no GL: " + g.why).c_str());
        return;
    }
    DrawList list;
    list.cameras.push_back(mainCamera());
    for (auto _ : state)
        frame(*g.renderer, list, nullptr);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
