/*
 * Reveals a ramp when a front wheel enters the trigger. start() must run first, as it finds the
 * ramp by name and hides it; onTriggerEnter() then switches it on through show(). No method here
 * switches it off again.
 */
#include "setpieces/Animation8_2.h"

#include "physics/Collider.h"
#include "runtime/Engine.h"
#include "setpieces/LoadProblems.h"
#include "setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8_2::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8_2>("Animation8_2")
                                      .field("ramp", &Animation8_2::ramp)
                                      .check(&Animation8_2::check);
    return info;
}

std::string Animation8_2::check() const {
    return LoadProblems().named(gameObject(), "ramp").line();
}

void Animation8_2::start() {
    // Every look-up first: a hidden object can no longer be found by name.
    auto find = [this](const char* name) {
        GameObject* o = engine().find(name);
        if (!o)
            engine().logOnce(gameObject().path() + ": Animation8_2: no active object named \"" + name + "\"");
        return o;
    };
    // The result overwrites the field even when it is null, so a failed look-up leaves the trigger
    // with nothing to show.
    ramp = find("ramp");
    if (GameObject* o = ramp.get()) o->setActive(false);
}

void Animation8_2::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    show(ramp, true);
}

void Animation8_2::show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active); // a missing one was reported at start
}

} // namespace hp
