#pragma once
// Turns its object about its own up axis at `speed` degrees per second: the crashing plane's spin,
// switched on and off by the plane crash manager.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class AutoRotator : public Behaviour {
    HP_CLASS(AutoRotator)
  public:
    int speed = 10; ///< degrees per second; negative turns the other way

    void update() override;
};

} // namespace hp
