#pragma once
// A scripted set piece: when the ship's bow enters this volume, the right-hand curve "curveRight2"
// slides into place and the turning piece "curveRot" slides and turns at once. Both are found by
// name at each entry, so they must be active then.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation3 : public Behaviour {
    HP_CLASS(Animation3)
  public:
    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
