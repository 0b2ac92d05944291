// Sliders, scrollbars, the steering wheel, image fill, the desktop stand-in keys and labels.
#include "AllocationCounter.h"
#include "UiProbe.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace hp::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFrame = 0.02f;

class Widgets : public UiWorld {
  protected:
    // Gives a widget the screen rect (x, y, w, h), as box() does, although its pivot is in the
    // middle: (100, 400, 200, 20) becomes position (200, 410). The first call makes the canvas,
    // which later widgets of the same test share.
    template <class W> W& widget(const std::string& name, float x, float y, float w, float h) {
        if (!canvas_) canvas_ = &canvas();
        // Pivot in the middle: the wheel turns about its centre.
        RectTransform& rt =
            element(name, *canvas_, {0, 0}, {0, 0}, {0.5f, 0.5f}, {x + w / 2, y + h / 2}, {w, h});
        rt.gameObject().addComponent<Image>();
        return rt.gameObject().template addComponent<W>();
    }
    /// Records the values a widget notifies, through a code listener.
    template <class W> void listen(W& w) {
        w.onValueChanged().addListener([this](float v) { heard.push_back(v); });
    }
    // Draining on each call means an expectation sees just the values notified since the previous
    // take().
    std::vector<float> take() {
        auto h = heard;
        heard.clear();
        return h;
    }
    // Presses at the first point, moves through the rest, and runs one frame. The path must hold
    // at least one point, since the first is read unchecked. With `release` false the pointer
    // stays down, so a test can carry on with ui.pointerMove() under the same id.
    void drag(std::initializer_list<glm::vec2> path, bool release = true, int id = 0) {
        auto it = path.begin();
        ui.pointerDown(id, *it);
        for (++it; it != path.end(); ++it)
            ui.pointerMove(id, *it);
        if (release) ui.pointerUp(id, *(path.end() - 1));
        engine.frame(kFrame);
    }

    GameObject* canvas_ = nullptr;
    std::vector<float> heard;
};

// One step of a sequence: the value left by a case is the starting point of the next, so
// reordering the cases changes what they should notify.
struct SetCase {
    float set, value;
    std::vector<float> notified;
};

TEST_F(Widgets, SliderSetFromCodeClampsAndNotifiesOncePerChange) {
    Slider& s = widget<Slider>("Throttle", 0, 0, 200, 20);
    s.setValueWithoutNotify(0.5f);
    listen(s);
    // The comparison is made on the clamped value: the first 5.0 moves 0.7 to 1.0 and notifies,
    // the second clamps to 1.0 again and stays silent. NaN comes last, when the value is already
    // 0, and must leave it there without a notification.
    const SetCase cases[] = {
        {0.7f, 0.7f, {0.7f}},  {0.7f, 0.7f, {}}, {5.0f, 1.0f, {1.0f}}, {5.0f, 1.0f, {}},
        {-1.0f, 0.0f, {0.0f}}, {0.0f, 0.0f, {}}, {kNaN, 0.0f, {}},
    };
    for (const SetCase& c : cases) {
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.value) << "set " << c.set;
        EXPECT_EQ(take(), c.notified) << "set " << c.set;
    }

    // Whole numbers round before the comparison.
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    // 3.4 rounds to 3 and notifies, 3.2 rounds to the same 3 and does not, and 12 is clamped to
    // the new upper end, 10.
    const SetCase whole[] = {{3.4f, 3.0f, {3.0f}}, {3.2f, 3.0f, {}}, {12.0f, 10.0f, {10.0f}}};
    for (const SetCase& c : whole) {
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.value) << "set " << c.set;
        EXPECT_EQ(take(), c.notified) << "set " << c.set;
    }
}

TEST_F(Widgets, SliderFollowsThePointerAndShowsItsValue) {
    Slider& s = widget<Slider>("Throttle", 100, 400, 200, 20);
    RectTransform& fill = element("Fill", s.gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle = element("Handle", s.gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
    s.setFillRect(&fill.gameObject());
    s.setHandleRect(&handle.gameObject());
    listen(s);

    // The slider spans x 100 to 300, so x = 150 gives 50 / 200 = 0.25 and x = 250 gives 0.75; x =
    // 900 is far outside and is held at 1. The release at the last point adds no fourth value.
    drag({{150, 410}, {250, 410}, {900, 410}});
    EXPECT_THAT(take(), ElementsAre(FloatEq(0.25f), FloatEq(0.75f), FloatEq(1.0f)));
    s.setValue(0.25f);
    // A quarter of 200 px is a fill 50 px wide; the 10 px handle is centred on its end at x = 150,
    // hence 145.
    expectRect(fill.screenRect(), {100, 400, 50, 20}, "fill");
    expectRect(handle.screenRect(), {145, 400, 10, 20}, "handle");

    s.setDirection(UiDirection::RightToLeft); // the fill now grows from the right
    expectRect(fill.screenRect(), {250, 400, 50, 20}, "fill, right to left");
    // Drops the 0.25 that setValue() notified, so that the next expectation holds the drag alone.
    take();
    drag({{150, 410}});
    // Measured from the right end now: (300 - 150) / 200 = 0.75.
    EXPECT_THAT(take(), ElementsAre(FloatEq(0.75f)));

    s.setInteractable(false);
    drag({{280, 410}});
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Widgets, ScrollbarKeepsItsValueWithinZeroToOne) {
    Scrollbar& b = widget<Scrollbar>("Lever", 100, 300, 200, 20);
    listen(b);
    const SetCase cases[] = {
        {0.4f, 0.4f, {0.4f}}, {0.4f, 0.4f, {}}, {1.5f, 1.0f, {1.0f}}, {1.0f, 1.0f, {}}, {-2.0f, 0.0f, {0.0f}},
    };
    for (const SetCase& c : cases) {
        b.setValue(c.set);
        EXPECT_FLOAT_EQ(b.value(), c.value) << "set " << c.set;
        EXPECT_EQ(take(), c.notified) << "set " << c.set;
    }
    b.setNumberOfSteps(5);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. Both 0.3 and 0.26 snap to 0.25, so the second is
    // no change; 0.9 is nearer to 1 than to 0.75.
    const SetCase stepped[] = {{0.3f, 0.25f, {0.25f}}, {0.26f, 0.25f, {}}, {0.9f, 1.0f, {1.0f}}};
    for (const SetCase& c : stepped) {
        b.setValue(c.set);
        EXPECT_FLOAT_EQ(b.value(), c.value) << "set " << c.set;
        EXPECT_EQ(take(), c.notified) << "set " << c.set;
    }
}

TEST_F(Widgets, ScrollbarHandleIsDraggedFromWhereItWasTaken) {
    Scrollbar& b = widget<Scrollbar>("Lever", 100, 300, 200, 20); // handle 0.2 of the bar: 40 px
    RectTransform& handle = element("Handle", b.gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b.setHandleRect(&handle.gameObject());
    listen(b);
    drag({{130, 310}, {230, 310}}); // taken 10 px right of its centre, moved 100 px
    // The 40 px handle can travel 200 - 40 = 160 px, so 100 px of movement is 100 / 160 = 0.625.
    // The press on the handle itself changes nothing, which is why a single value is heard.
    EXPECT_THAT(take(), ElementsAre(FloatEq(0.625f)));
    expectRect(handle.screenRect(), {200, 300, 40, 20}, "handle");
    drag({{300, 310}}); // pressed beside the handle: it jumps there
    // The handle covers x 200 to 240, so the press at 300 misses it. Centring it there would push
    // it past the end, so it stops at full travel.
    EXPECT_THAT(take(), ElementsAre(FloatEq(1.0f)));
}

TEST_F(Widgets, SteeringWheelTurnsByDraggingAndSpringsBack) {
    SteeringWheel& w = widget<SteeringWheel>("Wheel", 300, 200, 200, 200); // centre (400, 300)
    EXPECT_EQ(ui.steeringWheel(), &w);
    const glm::vec2 top{400, 390}, right{490, 300}, bottom{400, 210}, left{310, 300};

    // A quarter turn is 90 degrees, and the wheel's stop is at 200 degrees, which is what value 1
    // stands for.
    drag({top, right}, false);
    EXPECT_NEAR(w.value(), 90.0f / 200.0f, 1e-4f); // clockwise: to starboard
    EXPECT_NEAR(ui.steeringWheelValue(), w.value(), 1e-6f);
    // Goes round in quarter turns, so the direction of each move is unambiguous. The pointer has
    // turned 360 degrees in all by the top, well past the stop.
    ui.pointerMove(0, bottom);
    ui.pointerMove(0, left);
    ui.pointerMove(0, top);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(w.value(), 1.0f); // held against the stop
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(w.value(), 1.0f); // no spring-back while held
    ui.pointerMove(0, left);
    engine.frame(kFrame);
    // The turn beyond the stop is not stored: a quarter back from 200 gives 110. Had the full 360
    // been kept, the wheel would still be at its stop here.
    EXPECT_NEAR(w.angle(), 110.0f, 1e-3f); // turning back starts at the stop

    ui.pointerUp(0, left);
    engine.frame(kFrame);
    // The wheel returns at 350 degrees per second, or 7 per frame, so the first frame after
    // release leaves 103.
    EXPECT_NEAR(w.angle(), 110.0f - 350.0f * kFrame, 1e-3f);
    for (int i = 0; i < 20; ++i)
        engine.frame(kFrame);
    // Twenty more frames could undo 140 degrees, more than the 103 left; the exact zero shows that
    // the return ends at the centre and does not overshoot.
    EXPECT_EQ(w.value(), 0.0f);

    drag({top, left}, false);
    EXPECT_NEAR(w.value(), -90.0f / 200.0f, 1e-4f); // anticlockwise: to port
    ui.pointerMove(0, bottom);
    ui.pointerMove(0, right);
    ui.pointerMove(0, top);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(w.value(), -1.0f);
    // The drawn rotation has the opposite sign to the wheel's angle: -200 to port appears as +200
    // about z.
    EXPECT_NEAR(w.transform().localEulerAngles().z, 200.0f, 1e-3f); // drawn turned anticlockwise
}

TEST_F(Widgets, StandInKeysActOnTheWidgetsLikeTouches) {
    SteeringWheel& w = widget<SteeringWheel>("Wheel", 300, 200, 200, 200);
    Slider& lever = widget<Slider>("Throttle", 0, 0, 20, 200);
    lever.setDirection(UiDirection::BottomToTop);
    lever.setKeyControl(KeyControl::Vertical);
    lever.setValueWithoutNotify(0.5f);
    listen(lever);

    ui.setKeyHeld(UiKey::D, true);
    ui.setKeyHeld(UiKey::Up, true);
    for (int i = 0; i < 5; ++i)
        engine.frame(kFrame);
    // D turns the wheel by 300 * 0.02 = 6 degrees a frame, 30 after five. Up raises the lever by
    // 0.02 a frame, from 0.5 to 0.6.
    EXPECT_NEAR(w.angle(), 5 * 300.0f * kFrame, 1e-3f);
    EXPECT_NEAR(lever.value(), 0.6f, 1e-5f);
    EXPECT_EQ(take().size(), 5u); // one notification per frame of movement, as a drag gives

    ui.setKeyHeld(UiKey::D, false);
    ui.setKeyHeld(UiKey::Up, false);
    ui.setKeyHeld(UiKey::A, true);
    ui.setKeyHeld(UiKey::S, true);
    engine.frame(kFrame);
    // One frame of A takes 6 degrees off the 30, leaving 24, and one frame of S lowers the lever
    // by 0.02.
    EXPECT_NEAR(w.angle(), 4 * 300.0f * kFrame, 1e-3f);
    EXPECT_NEAR(lever.value(), 0.58f, 1e-5f);
    ui.setKeyHeld(UiKey::A, false);
    ui.setKeyHeld(UiKey::S, false);
    // At 7 degrees a frame the remaining 24 are gone in four frames, so ten leave a margin.
    for (int i = 0; i < 10; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(w.angle(), 0.0f);               // released keys let the wheel spring back
    EXPECT_NEAR(lever.value(), 0.58f, 1e-5f); // and leave the lever where it is
}

TEST_F(Widgets, ImageFillIsClampedToZeroToOne) {
    Image& gauge = box("FuelBar", canvas(), 0, 0, 100, 10).gameObject().addComponent<Image>();
    gauge.setType(ImageType::Filled);
    gauge.setFillMethod(FillMethod::Horizontal);
    // NaN follows 1.0 on purpose: it has to give 0, so merely ignoring it and keeping the old
    // amount would fail.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {kNaN, 0.0f}, {1.0f, 1.0f}};
    for (auto [set, want] : cases) {
        gauge.setFillAmount(set);
        EXPECT_FLOAT_EQ(gauge.fillAmount(), want) << "set " << set;
    }
    gauge.setFillAmount(0.4f);
    UiDrawList list;
    ui.buildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_TRUE(list.quads[0].fill.filled);
    EXPECT_EQ(list.quads[0].fill.method, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(list.quads[0].fill.amount, 0.4f);
}

TEST_F(Widgets, LabelsOfTheImmediatePassUseTopLeftPixels) {
    auto& drawer = engine.createObject("Fps").addComponent<LabelDrawer>();
    drawer.text = "16.7 ms (60 fps)";
    engine.frame(kFrame);
    ASSERT_EQ(ui.labels().size(), 1u);
    EXPECT_EQ(ui.labels()[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(ui.labels()[0].rect, (UiRect{0, 0, 200, 20}));
    EXPECT_EQ(ui.labels()[0].colour, Color(1, 0, 0, 1));
    // With no text the drawer issues no label in the next frame, so anything still listed would be
    // left over from the last one.
    drawer.text.clear();
    engine.frame(kFrame);
    EXPECT_TRUE(ui.labels().empty()); // each pass replaces the last
}

TEST_F(Widgets, ASteadyFrameWithTouchesAllocatesNothing) {
    SteeringWheel& w = widget<SteeringWheel>("Wheel", 300, 200, 200, 200);
    Slider& lever = widget<Slider>("Throttle", 0, 0, 20, 200);
    lever.setDirection(UiDirection::BottomToTop);
    // A bare counter is used because listen() stores values in a growing vector, whose own
    // allocations would be counted below.
    int changes = 0;
    lever.onValueChanged().addListener([&changes](float) { ++changes; });
    // canvas_ is null until widget() has been called, so the icons have to come after the widgets.
    for (int i = 0; i < 20; ++i)
        box("Icon", *canvas_, 30.0f * i, 500, 20, 20).gameObject().addComponent<Image>();
    engine.createObject("Fps").addComponent<LabelDrawer>().text = "16.7 ms (60 fps)";

    // Finger 0 circles the wheel's centre at 90 px, 0.3 radians a frame, while finger 1 taps the
    // lever at ten heights in turn. Frame 0 puts finger 0 at (400, 390), exactly where it is
    // pressed below, so the drag starts without a jump.
    auto frameOfTouches = [&](int i) {
        const float a = 0.3f * float(i);
        ui.pointerMove(0, {400 + 90 * std::sin(a), 300 + 90 * std::cos(a)});
        ui.pointerDown(1, {10, 20 + float(i % 10) * 15});
        ui.pointerUp(1, {10, 20 + float(i % 10) * 15});
        engine.frame(kFrame);
        ui.drawList();
    };
    ui.pointerDown(0, {400, 390});
    for (int i = 0; i < 30; ++i)
        frameOfTouches(i); // warm up
    // Thirty frames have shown each of the ten lever heights three times, so buffers have had the
    // chance to reach their working size before counting starts.
    const std::size_t before = allocationCount();
    for (int i = 30; i < 60; ++i)
        frameOfTouches(i);
    EXPECT_EQ(allocationCount() - before, 0u);
    // These two prove that the touches really moved the widgets; otherwise a run in which nothing
    // happened would also allocate nothing.
    EXPECT_GT(changes, 0);
    EXPECT_NE(w.angle(), 0.0f);
}

} // namespace
} // namespace hp::test
