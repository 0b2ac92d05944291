#pragma once
// The device's tilt as a smoothed, calibrated steering value in -1 .. 1, with two optional
// diagnostic labels. The filter advances once per reading, and the label pass is the only reader.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/Gui.h"

#include <glm/vec3.hpp>
#include <string>

namespace hp {

class AccelerometerMovement : public Behaviour {
    HP_CLASS(AccelerometerMovement)
  public:
    float accel_y_zero = 0.0f; ///< calibration offset added to the tilt
    float sensitiveness = 1.0f;
    float AccelerometerUpdateInterval = 1.0f / 60.0f; ///< seconds
    float LowPassKernelWidthInSeconds = 1.0f;
    float accel = 0.0f; ///< the last tilt value
    float LowPassFilterFactor = 1.0f / 60.0f;
    glm::vec3 lowPassValue{0.0f};
    bool isFliped = false;
    GuiSkin sking; ///< the labels show only with a skin

    /// The filter's defaults.
    void OnStart();
    /// The next tilt value: the filtered acceleration's y, sign inverted, calibrated, clamped.
    float GetAccelerometerInput();
    /// One step of the low-pass filter towards the current acceleration.
    virtual glm::vec3 LowPassFilterAccelerometer();

    void awake() override;
    void onGUI() override;

  private:
    std::string line_;
};

} // namespace hp
