#pragma once
// A widget that moves on its own each frame (the wheel springing back) or follows the desktop
// stand-in keys. The interface system steps every enabled one after routing pointer events.
#include <glm/vec2.hpp>

namespace hp {

class UiStepper {
  public:
    virtual ~UiStepper() = default;
    /// `dt` in real seconds (the interface works while the game is paused); `keys` holds the
    /// stand-in axes: x Horizontal (A/D), y Vertical (W/S), each -1, 0 or 1.
    virtual void uiStep(float dt, glm::vec2 keys) = 0;
};

} // namespace hp
