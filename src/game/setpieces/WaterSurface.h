#pragma once
// A body of water the ship passes through: its collider only reports overlaps.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class WaterSurface : public Behaviour {
    HP_CLASS(WaterSurface)
  public:
    void start() override;
};

} // namespace hp
