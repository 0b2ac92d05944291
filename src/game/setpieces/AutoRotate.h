#pragma once
// Turns its object by (x_speed, y_speed, z_speed) degrees per second in its own axes: lighthouse
// lamps, windmills, beacons. Remembers where it started so a scene can put it back.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <glm/gtc/quaternion.hpp>

namespace hp {

class AutoRotate : public Behaviour {
    HP_CLASS(AutoRotate)
  public:
    int x_speed = 0, y_speed = 0, z_speed = 0; ///< degrees per second
    glm::quat current_rotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// Back to the rotation it had when it started (a scene may call this by name).
    void ResetPosition();

    void start() override;
    void update() override;
};

} // namespace hp
