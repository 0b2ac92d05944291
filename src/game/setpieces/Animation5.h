#pragma once
// A scripted set piece: when the ship's bow enters this volume, four platforms slide out one after another to
// make a path; their depth stays as authored. The end positions are level data fixed here; the volume keeps
// no state between entries.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation5 : public Behaviour {
    HP_CLASS(Animation5)
  public:
    Ref<GameObject> platform2;
    Ref<GameObject> platform3;
    Ref<GameObject> platform4;
    Ref<GameObject> platform5;

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
