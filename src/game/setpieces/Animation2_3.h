#pragma once
// A scripted set piece: when the ship's bow enters this volume, a curve section drops into the course.
// The end positions are level data fixed here; the volume keeps no state between entries.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation2_3 : public Behaviour {
    HP_CLASS(Animation2_3)
  public:
    Ref<GameObject> curveanim;

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
