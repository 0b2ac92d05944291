/*
 * Keeps a running average of the real frame time in update() and prints it in onGUI(), as
 * milliseconds and as the rate that is its inverse.
 */
#include "game/setpieces/FPSDisplay.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Gui.h"

#include <iterator>
#include <spdlog/fmt/fmt.h>

namespace hp {
namespace {

constexpr float kSmoothing = 0.1f; // weight of the newest frame

// "16.7 ms (60 fps)" for a smoothed frame of `seconds`.
void write(std::string& out, float seconds) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "{:.1f} ms ({:.0f} fps)", seconds * 1000.0f, 1.0f / seconds);
}

} // namespace

const ClassInfo& FPSDisplay::staticClass() {
    static const ClassInfo info = ClassBuilder<FPSDisplay>("FPSDisplay");
    return info;
}

// Each frame closes a tenth of the gap to the newest time. The average starts at zero, so with
// steady 16.7 ms frames it reads 1.67, then 3.17, and passes 90 percent after 22 frames.
void FPSDisplay::update() { deltaTime_ += (Time::unscaledDeltaTime() - deltaTime_) * kSmoothing; }

void FPSDisplay::onGUI() {
    const int w = Gui::screenWidth(), h = Gui::screenHeight();
    GuiStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = 2 * h / 50;
    style.textColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    write(text_, deltaTime_);
    Gui::label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(2 * h / 100)}, text_, style);
}

} // namespace hp
