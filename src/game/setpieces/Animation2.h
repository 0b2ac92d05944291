#pragma once
// A scripted set piece: when the ship's bow enters this volume, a track curve swings out to the left while
// the turning piece slides in beside it. The end positions are level data fixed here; the volume keeps no
// state between entries.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation2 : public Behaviour {
    HP_CLASS(Animation2)
  public:
    Ref<GameObject> curveleft2;
    Ref<GameObject> curverot;

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
