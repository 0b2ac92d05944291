#pragma once
// A post that topples when the ship's bow ("front wheel") strikes it, bouncing as it lands,
// while its gear winds round to a quarter turn.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Falloncollision : public Behaviour {
    HP_CLASS(Falloncollision)
  public:
    Ref<GameObject> Fallobj;   ///< the object tipped over
    Ref<GameObject> Gear;      ///< turned to y = -90 with it
    std::string Axis;          ///< "x", "y" or "z", for Fallobj
    float Value = 0.0f;        ///< Fallobj's target world Euler angle, degrees
    float timetofinish = 2.0f; ///< seconds, both tweens

    static constexpr float kGearAngle = -90.0f;

    void onCollisionEnter(const Collision& collision) override;

    std::string check() const;
};

} // namespace hp
