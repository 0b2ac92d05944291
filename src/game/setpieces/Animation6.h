#pragma once
// A scripted set piece: when the ship's bow enters this volume, the first group of planks tilts
// at once; a second later both plank pairs shift into line and the second group tilts. All has
// settled three seconds after the entry.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Animation6 : public Behaviour {
    HP_CLASS(Animation6)
  public:
    Ref<GameObject> rotateplanks;
    Ref<GameObject> platform1_1, platform1_2;
    Ref<GameObject> rotateplanks2;
    Ref<GameObject> platform2_1, platform2_2;

    static constexpr float kStepDelay = 1.0f; ///< seconds from the entry to the scheduled steps

    // Invoked by name kStepDelay after an entry.
    void RotatePlanks();        ///< the first pair of planks moves into line
    void RotatePlanks2Rotate(); ///< the second group tilts
    void RotatePlanks2Move();   ///< the second pair of planks moves into line

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
