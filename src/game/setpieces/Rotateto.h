#pragma once
// A gate that swings when the ship's bow ("front wheel") enters its volume, or, with Iscollision,
// also when the bow strikes it: Objecttorotate turns about one world axis to Rotatevalue.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Rotateto : public Behaviour {
    HP_CLASS(Rotateto)
  public:
    Ref<GameObject> Objecttorotate;
    float Rotatevalue = 0.0f; ///< target world Euler angle, degrees
    std::string Rotateaxis;   ///< "x", "y" or "z"
    bool Iscollision = false; ///< also react to solid collisions
    float Timetofall = 0.5f;  ///< seconds
    std::string Easetyping = "easeInOutQuad";

    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    std::string check() const;

  private:
    void turn();
};

} // namespace hp
