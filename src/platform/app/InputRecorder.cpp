#include "app/InputRecorder.h"

#include "app/ThrottleLever.h"

#include <cmath>
#include <cstdio>

#include "input/InputSystem.h"
#include "runtime/Engine.h"
#include "ui/Slider.h"
#include "ui/UiSystem.h"

namespace hp {

namespace {
constexpr double kSettle = 0.1;     // seconds between two lines of one control
constexpr float kStep = 0.01f;      // smallest change worth a line
constexpr double kTapSeconds = 0.4; // a touch up within this, hardly moved, is a tap
constexpr float kTapSlop = 12.0f;   // pixels

std::string num(double v, const char* format = "%.2f") {
    char b[32];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

} // namespace

InputRecorder::InputRecorder(Engine& engine, InputSystem& input, UiSystem& ui, const std::string& file)
    : engine_(engine), input_(input), ui_(ui), out_(file) {
    roots_.reserve(64);
    if (out_) out_ << "# recorded by harbor-pilot --record; replay with --input\n";
    engine_.addSubsystem(*this);
}

InputRecorder::~InputRecorder() { engine_.removeSubsystem(*this); }

void InputRecorder::write(const char* what, const std::string& args) {
    if (!out_) return;
    out_ << num(engine_.time().unscaledTime, "%.3f") << ' ' << what << ' ' << args << '\n';
    out_.flush(); // a crash or a kill still leaves the run so far
}

void InputRecorder::afterUpdate(float) {
    const double now = engine_.time().unscaledTime;
    const Slider* lever = findThrottleLever(engine_, roots_);
    if (lever && std::abs(lever->value() - lever_) >= kStep && now - leverAt_ >= kSettle) {
        lever_ = lever->value();
        leverAt_ = now;
        write("lever", num(lever_));
    }
    const float wheel = ui_.steeringWheelValue();
    if ((std::abs(wheel - wheel_) >= kStep && now - wheelAt_ >= kSettle) || (wheel == 0.0f && wheel_ != 0.0f)) {
        wheel_ = wheel;
        wheelAt_ = now;
        write("wheel", num(wheel_));
    }
    for (int i = 0; i < input_.touchCount(); ++i) {
        const Touch& t = input_.touch(i);
        Press* press = nullptr;
        for (Press& p : presses_)
            if (p.finger == t.fingerId) press = &p;
        if (t.phase == TouchPhase::Began) {
            for (Press& p : presses_)
                if (!press && p.finger < 0) press = &p;
            if (press) *press = {t.fingerId, now, t.position, false};
            continue;
        }
        if (!press) continue;
        if (glm::length(t.position - press->from) > kTapSlop) press->moved = true;
        if (t.phase == TouchPhase::Ended && !press->moved && now - press->start <= kTapSeconds) {
            const float y = static_cast<float>(ui_.screenHeight()) - press->from.y; // top-left origin
            write("tap", num(press->from.x, "%.0f") + ' ' + num(y, "%.0f"));
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) press->finger = -1;
    }
    if (input_.keyDown(Key::Escape)) write("key", "back");
}

} // namespace hp
