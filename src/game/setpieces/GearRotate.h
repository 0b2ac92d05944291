#pragma once
// Turns its object backwards about its own forward axis at 20 degrees per second: the cogs of
// the lifts and bridges.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class GearRotate : public Behaviour {
    HP_CLASS(GearRotate)
  public:
    static constexpr float kDegreesPerSecond = -20.0f;

    void update() override;
};

} // namespace hp
