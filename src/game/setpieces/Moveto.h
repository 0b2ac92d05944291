#pragma once
// A block that slides when either end of the ship ("front wheel", "rear wheel") enters its
// volume: Moveobj's world coordinate on Moveaxis goes to Movevalue, slowly at first.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Moveto : public Behaviour {
    HP_CLASS(Moveto)
  public:
    Ref<GameObject> Moveobj;
    std::string Moveaxis;      ///< "x", "y" or "z"
    float Timetofinish = 0.0f; ///< seconds
    float Movevalue = 0.0f;    ///< target world coordinate

    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
