#include "platform/app/InputRecorder.h"

#include "platform/app/InputScript.h"
#include "platform/app/ThrottleLever.h"

#include <cmath>
#include <cstdio>

#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace hp {

namespace {
constexpr double kSettle = 0.1;     // seconds between two notes of one control
constexpr float kStep = 0.01f;      // smallest change worth a note
constexpr double kTapSeconds = 0.4; // a touch up within this, hardly moved, is a tap
constexpr float kTapSlop = 12.0f;   // pixels

std::string num(double v, const char* format = "%.2f") {
    char b[32];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

// Nanoseconds: the replay's clock is a sum of the same float frame times, so a command written
// this finely starts in the frame it was recorded in (the player allows 1e-9 s).
std::string stamp(double t) { return num(t, "%.9f"); }

} // namespace

/// Stands in for a source: passes its events on and shows them to the recorder.
class InputRecorder::Tap : public InputSource {
public:
    Tap(InputRecorder& recorder, InputSource& inner) : recorder_(recorder), inner_(inner) {}
    void poll(std::int64_t frame, std::vector<InputEvent>& out) override {
        const std::size_t from = out.size();
        inner_.poll(frame, out);
        recorder_.polled(frame, out, from);
    }
    InputSource& inner() { return inner_; }

private:
    InputRecorder& recorder_;
    InputSource& inner_;
};

InputRecorder::InputRecorder(Engine& engine, InputSystem& input, UiSystem& ui, const std::string& file,
                             const std::vector<InputSource*>& sources)
    : engine_(engine), input_(input), ui_(ui), out_(file), startedAt_(engine.time().unscaledTime) {
    roots_.reserve(64);
    if (out_) out_ << "# recorded by harbor-pilot --record; replay with --input (headless, the same --scene and a fresh --data-dir)\n";
    for (InputSource* s : sources) {
        input_.removeSource(*s);
        taps_.push_back(std::make_unique<Tap>(*this, *s));
        input_.addSource(*taps_.back());
    }
    engine_.addSubsystem(*this);
}

InputRecorder::~InputRecorder() {
    write("end");
    engine_.removeSubsystem(*this);
    for (auto& tap : taps_) {
        input_.removeSource(*tap);
        input_.addSource(tap->inner());
    }
}

void InputRecorder::write(const std::string& line) {
    if (!out_) return;
    out_ << stamp(engine_.time().unscaledTime) << ' ' << line << '\n';
    out_.flush(); // a crash or a kill still leaves the run so far
}

void InputRecorder::note(const char* what, const std::string& args) {
    if (!out_) return;
    out_ << "# " << num(engine_.time().unscaledTime, "%.3f") << ' ' << what << ' ' << args << '\n';
}

void InputRecorder::polled(std::int64_t frame, const std::vector<InputEvent>& events, std::size_t from) {
    const TimeState& t = engine_.time();
    if (frame != lastFrame_) {
        if (t.unscaledDeltaTime != frameDt_ && out_) {
            // Stamped with the clock the frame started at, so it comes before the frame's events.
            frameDt_ = t.unscaledDeltaTime;
            out_ << stamp(startedAt_) << " frame " << exactNumber(frameDt_) << '\n';
        }
        startedAt_ = t.unscaledTime;
        lastFrame_ = frame;
    }
    for (std::size_t i = from; i < events.size(); ++i)
        if (const std::string line = eventLine(events[i]); !line.empty()) write(line);
}

void InputRecorder::render() {
    if (ui_.screenWidth() == width_ && ui_.screenHeight() == height_) return;
    width_ = ui_.screenWidth();
    height_ = ui_.screenHeight();
    write("screen " + std::to_string(width_) + ' ' + std::to_string(height_));
}

void InputRecorder::afterUpdate(float) {
    const double now = engine_.time().unscaledTime;
    const Slider* lever = findThrottleLever(engine_, roots_);
    if (lever && std::abs(lever->value() - lever_) >= kStep && now - leverAt_ >= kSettle) {
        lever_ = lever->value();
        leverAt_ = now;
        note("lever", num(lever_));
    }
    const float wheel = ui_.steeringWheelValue();
    if ((std::abs(wheel - wheel_) >= kStep && now - wheelAt_ >= kSettle) || (wheel == 0.0f && wheel_ != 0.0f)) {
        wheel_ = wheel;
        wheelAt_ = now;
        note("wheel", num(wheel_));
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
            note("tap", num(press->from.x, "%.0f") + ' ' + num(y, "%.0f"));
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) press->finger = -1;
    }
    if (input_.keyDown(Key::Escape)) note("key", "back");
}

} // namespace hp
