#pragma once
// A scripted set piece: the roundabout "circleround" gives way to "circleround2" and the pink curve
// "PinkCurve1_2" when the ship's bow enters this volume.
// The objects are found by name when it starts, while still active; nothing puts them back
// within the level.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation8_1 : public Behaviour {
    HP_CLASS(Animation8_1)
  public:
    Ref<GameObject> pinkcurve;    ///< "PinkCurve1_2", found when it starts
    Ref<GameObject> circleround;  ///< "circleround", found when it starts
    Ref<GameObject> circleround2; ///< "circleround2", found when it starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
