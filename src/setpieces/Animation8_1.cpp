/*
 * Swaps one object for two others when a front wheel enters the trigger. start() looks up all
 * three by name and hides the two that come later, leaving circleround as the scene has it.
 * onTriggerEnter() then makes the exchange through show(), and entering again only sets the same
 * states.
 */
#include "setpieces/Animation8_1.h"

#include "physics/Collider.h"
#include "runtime/Engine.h"
#include "setpieces/LoadProblems.h"
#include "setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8_1::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8_1>("Animation8_1")
                                      .field("pinkcurve", &Animation8_1::pinkcurve)
                                      .field("circleround", &Animation8_1::circleround)
                                      .field("circleround2", &Animation8_1::circleround2)
                                      .check(&Animation8_1::check);
    return info;
}

std::string Animation8_1::check() const {
    // These are object names, not field names: pinkcurve is looked up as "PinkCurve1_2". They must
    // match the strings in start().
    return LoadProblems()
        .named(gameObject(), "PinkCurve1_2")
        .named(gameObject(), "circleround")
        .named(gameObject(), "circleround2")
        .line();
}

void Animation8_1::start() {
    // Every look-up first: a hidden object can no longer be found by name.
    auto find = [this](const char* name) {
        GameObject* o = engine().find(name);
        if (!o)
            engine().logOnce(gameObject().path() + ": Animation8_1: no active object named \"" + name + "\"");
        return o;
    };
    pinkcurve = find("PinkCurve1_2");
    circleround = find("circleround");
    circleround2 = find("circleround2");
    if (GameObject* o = pinkcurve.get()) o->setActive(false);
    if (GameObject* o = circleround2.get()) o->setActive(false);
}

void Animation8_1::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // Each object is handled separately, so a missing one does not stop the others from changing.
    show(circleround, false);
    show(circleround2, true);
    show(pinkcurve, true);
}

void Animation8_1::show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active); // a missing one was reported at start
}

} // namespace hp
