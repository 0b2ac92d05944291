/*
 * Starts two tweens when an object named exactly "front wheel" hits this one: Fallobj turns to
 * Value about the authored axis and Gear turns about y. They share a duration, so they finish
 * together though their easing differs. Nothing records that the hit has happened, so a further
 * hit starts both again.
 */
#include "game/setpieces/Falloncollision.h"

#include "game/setpieces/LoadProblems.h"
#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& Falloncollision::staticClass() {
    static const ClassInfo info = ClassBuilder<Falloncollision>("Falloncollision")
                                      .field("Fallobj", &Falloncollision::Fallobj)
                                      .field("Gear", &Falloncollision::Gear)
                                      .field("Axis", &Falloncollision::Axis)
                                      .field("Value", &Falloncollision::Value)
                                      .field("timetofinish", &Falloncollision::timetofinish)
                                      .check(&Falloncollision::check);
    return info;
}

std::string Falloncollision::check() const {
    return LoadProblems()
        .required("Fallobj", static_cast<bool>(Fallobj))
        .required("Gear", static_cast<bool>(Gear))
        .axis("Axis", Axis)
        .line();
}

void Falloncollision::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name() != "front wheel") return;
    // Axis itself is the tween's key: with Axis "x" and Value 90 the target is x = 90 degrees.
    if (GameObject* o = Fallobj.get())
        Tweens::rotateTo(*o, {{Axis, Value}, {"time", timetofinish}, {"easetype", "easeoutbounce"}});
    if (GameObject* g = Gear.get())
        Tweens::rotateTo(*g, {{"y", kGearAngle}, {"time", timetofinish}, {"easetype", "easeoutexpo"}});
}

} // namespace hp
