#pragma once
// A scripted set piece: the platform "platform3_anim" disappears when the ship's bow enters this volume.
// The objects are found by name when it starts, while still active; nothing puts them back
// within the level.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation8_3 : public Behaviour {
    HP_CLASS(Animation8_3)
  public:
    Ref<GameObject> platform3_anim; ///< "platform3_anim", found when it starts

    void start() override;
    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
