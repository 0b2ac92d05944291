#pragma once
// Turns its object by (x_rot, y_rot, z_rot) degrees per second in its own axes: a pickup's idle spin.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class StarRotation : public Behaviour {
    HP_CLASS(StarRotation)
  public:
    int x_rot = 0, y_rot = 0, z_rot = 0; ///< degrees per second

    void update() override;
};

} // namespace hp
