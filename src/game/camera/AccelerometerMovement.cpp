/*
 * Turns the device's tilt into a steering value by smoothing raw acceleration, then offsetting,
 * scaling and clamping it. awake seeds the filter, and onGUI then drives it through
 * GetAccelerometerInput. Since the filter state advances with each reading, how often it is read
 * sets how fast it settles.
 */
#include "game/camera/AccelerometerMovement.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <iterator>
#include <spdlog/fmt/fmt.h>

namespace hp {

const ClassInfo& AccelerometerMovement::staticClass() {
    static const ClassInfo info = ClassBuilder<AccelerometerMovement>("AccelerometerMovement")
                                      .field("accel_y_zero", &AccelerometerMovement::accel_y_zero)
                                      .field("isFliped", &AccelerometerMovement::isFliped)
                                      .field("sking", &AccelerometerMovement::sking);
    return info;
}

void AccelerometerMovement::OnStart() {
    LowPassKernelWidthInSeconds = 1.0f;
    sensitiveness = 1.0f;
    AccelerometerUpdateInterval = 1.0f / 60.0f;
    lowPassValue = glm::vec3(0.0f);
}

void AccelerometerMovement::awake() {
    OnStart();
    // OnStart has just zeroed the state, so seeding it here lets the filter begin at the present
    // tilt instead of creeping up from zero.
    lowPassValue = Input::acceleration();
    LowPassFilterFactor = AccelerometerUpdateInterval / LowPassKernelWidthInSeconds;
}

glm::vec3 AccelerometerMovement::LowPassFilterAccelerometer() {
    const float factor = std::clamp(LowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue += (Input::acceleration() - lowPassValue) * factor;
    return lowPassValue;
}

float AccelerometerMovement::GetAccelerometerInput() {
    const glm::vec3 f = LowPassFilterAccelerometer();
    // With an offset of 0.1, sensitiveness 1 and a filtered y of -0.4 this gives 0.1 + 0.4 = 0.5,
    // or -0.5 when flipped.
    accel = std::clamp(accel_y_zero + sensitiveness * -f.y, -1.0f, 1.0f);
    if (isFliped) accel = -accel;
    return accel;
}

void AccelerometerMovement::onGUI() {
    if (!sking.isSet()) return;
    const GuiStyle style = sking.style();
    const auto w = static_cast<float>(Gui::screenWidth());
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "acceleration X is {}", Input::acceleration().x);
    Gui::label({0.0f, 10.0f, w, 70.0f}, line_, style);
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "Smooth acce X is {}", GetAccelerometerInput());
    Gui::label({0.0f, 50.0f, w, 40.0f}, line_, style);
}

} // namespace hp
