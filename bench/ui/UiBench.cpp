// Cost of the interface per frame at the size of a level's HUD.
//   ./build/bench/ui/hp_ui_bench
#include "AllocationCounter.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace hp {
namespace {

// Builds a HUD of panels, a throttle slider and a steering wheel under one scaled canvas, then
// times two parts of the interface separately: turning the element tree into a draw list, and
// handling a frame of pointer input. Both benchmarks construct their own Hud, which has already
// run 120 frames by the time they use it, and call the UiSystem directly instead of running whole
// engine frames.
constexpr int kPanels = 40; // each an image with an icon, a label and a button: 160 elements

// The engine is declared before the UI system because members are constructed in that order and ui
// takes a reference to engine; destruction runs the other way round.
struct Hud {
    Engine engine;
    UiSystem ui{engine};

    Hud() {
        engine.addSubsystem(ui);
        ui.setScreenSize(1280, 720);
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& scaler = canvas.addComponent<CanvasScaler>();
        scaler.setMode(ScaleMode::ScaleWithScreenSize);
        scaler.setReferenceResolution({800, 480});
        scaler.setMatchWidthOrHeight(0.5f);
        for (int i = 0; i < kPanels; ++i) {
            // Anchors step by 0.025 of the width, so the 40 panels run from 0 to 0.975; on a 1280
            // wide screen that is 32 pixels apart, the same step BM_InputFrame uses for its taps.
            RectTransform& panel = element("Panel" + std::to_string(i), canvas, {0.025f * i, 0.9f}, {40, 40});
            panel.gameObject().addComponent<Image>().setSprite("panel");
            panel.gameObject().addComponent<Button>();
            RectTransform& icon = element("Icon", panel.gameObject(), {0.5f, 0.5f}, {30, 30});
            icon.gameObject().addComponent<Image>().setSprite("icon");
            RectTransform& label = element("Label", panel.gameObject(), {0.5f, 0.0f}, {40, 12});
            label.gameObject().addComponent<Text>().setText("x" + std::to_string(i));
            // An element with no widget and no size, the fourth of each panel's elements: 40 times
            // 4 gives the 160, with the lever and wheel on top.
            element("Group", panel.gameObject(), {0.5f, 0.5f}, {0, 0});
        }
        RectTransform& lever = element("Throttle", canvas, {0.05f, 0.3f}, {30, 200});
        lever.gameObject().addComponent<Image>();
        lever.gameObject().addComponent<Slider>().setDirection(UiDirection::BottomToTop);
        RectTransform& wheel = element("Wheel", canvas, {0.85f, 0.25f}, {160, 160});
        wheel.gameObject().addComponent<Image>().setSprite("wheel");
        wheel.gameObject().addComponent<SteeringWheel>();
        for (int i = 0; i < 120; ++i)
            engine.frame(1.0f / 60.0f);
    }
    RectTransform& element(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size) {
        GameObject& go = engine.createObject(name, &parent.transform());
        auto& rt = go.addComponent<RectTransform>();
        rt.setAnchorMin(anchor);
        rt.setAnchorMax(anchor);
        rt.setSizeDelta(size);
        return rt;
    }
};

void BM_DrawList(benchmark::State& state) {
    Hud hud;
    UiDrawList list;
    // A first build outside the count lets the list grow its storage, since the same list is
    // reused in the loop.
    hud.ui.buildDrawList(list);
    const std::size_t before = test::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        hud.ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.cmds.data());
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(test::allocationCount() - before) / double(std::max<std::int64_t>(frames, 1));
    state.counters["commands"] = double(list.cmds.size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// Two fingers: one turning the wheel, one tapping the panels; layout, routing and widget steps.
void BM_InputFrame(benchmark::State& state) {
    Hud hud;
    const glm::vec2 wheel(hud.engine.find("Canvas/Wheel")->transform().position());
    // Pointer 0 goes down 60 above the wheel's centre and is never released, so each later move is
    // a drag. The spot equals the first move's target, where the angle is 0.
    hud.ui.pointerDown(0, wheel + glm::vec2(0, 60));
    const std::size_t before = test::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The angle climbs from 0 to 2.95 radians over 60 frames, a little under half a turn, then
        // jumps back to 0.
        const float a = 0.05f * float(frames % 60);
        hud.ui.pointerMove(0, wheel + 60.0f * glm::vec2(std::sin(a), std::cos(a)));
        const glm::vec2 tap(40.0f + float(frames % 40) * 32.0f, 660.0f);
        hud.ui.pointerDown(1, tap);
        hud.ui.pointerUp(1, tap);
        hud.ui.processInput(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(test::allocationCount() - before) / double(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_InputFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
