#pragma once
// A scripted set piece: when the ship's bow enters this volume, a block slides across the course a second
// after the bow passes. The end positions are level data fixed here; the volume keeps no state between
// entries.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation4 : public Behaviour {
    HP_CLASS(Animation4)
  public:
    Ref<GameObject> cubemove;

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
