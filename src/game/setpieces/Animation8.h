#pragma once
// A scripted set piece: a hidden curve, "curve2_1", appears when the ship's bow enters this volume.
// The objects are found by name when it starts, while still active; nothing puts them back
// within the level.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation8 : public Behaviour {
    HP_CLASS(Animation8)
  public:
    Ref<GameObject> curve2_1; ///< "curve2_1", found when it starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
