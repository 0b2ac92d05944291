#pragma once
// A bridge section held in place by its body's constraints until the toppled post ("Fallobj")
// strikes it: then it and Fallingobject are set free to fall under physics.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Fallbridge : public Behaviour {
    HP_CLASS(Fallbridge)
  public:
    Ref<Transform> Fallingobject; ///< a second body released together with this one

    void onCollisionEnter(const Collision& collision) override;

    std::string check() const;
};

} // namespace hp
