#pragma once
// A group of course pieces that the ship sets tumbling: armed while Rotaterparent's body is
// kinematic, the first wheel to arrive turns Rotateobject and hands the group to physics. When
// the object "Flashend" later reaches the volume, the group is held again, the roundabout
// "circleround" (under Group1/Circle) comes loose and tips over, Group2 goes, and this volume
// switches itself off.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class Grouprotater : public Behaviour {
    HP_CLASS(Grouprotater)
  public:
    Ref<GameObject> Rotateobject;
    Ref<GameObject> Rotaterparent;     ///< carries the group's Rigidbody; kinematic means armed
    std::string Axis;                  ///< "x", "y" or "z", for Rotateobject
    float Timetofinish = 0.0f;         ///< seconds
    float Rotvalue = 0.0f;             ///< Rotateobject's target world Euler angle, degrees
    Ref<GameObject> Group1;            ///< holds "Circle", which holds "circleround"
    Ref<GameObject> Group2;            ///< hidden at the end
    Ref<GameObject> Diablecollidergrp; ///< its collider goes off when the ship arrives

    Ref<GameObject> childcircle; ///< Group1/Circle/circleround, found when it starts

    static constexpr float kCircleTip = 330.0f; ///< local x angle the loose roundabout tips to
    static constexpr float kCircleTime = 1.0f;  ///< seconds

    void start() override;
    void onTriggerEnter(Collider& other) override;

    std::string check() const;
};

} // namespace hp
