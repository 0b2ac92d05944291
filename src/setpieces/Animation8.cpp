/*
 * Keeps one object hidden until a front wheel enters this object's trigger. start() finds the
 * object by name and hides it, and onTriggerEnter() shows it through show(). Nothing here hides it
 * again.
 */
#include "setpieces/Animation8.h"

#include "physics/Collider.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "setpieces/LoadProblems.h"
#include "setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8>("Animation8")
                                      .field("curve2_1", &Animation8::curve2_1)
                                      .check(&Animation8::check);
    return info;
}

std::string Animation8::check() const {
    // Uses the same name as the look-up in start(); change both together.
    return LoadProblems().named(gameObject(), "curve2_1").line();
}

void Animation8::start() {
    // Every look-up first: a hidden object can no longer be found by name.
    auto find = [this](const char* name) {
        GameObject* o = engine().find(name);
        if (!o)
            engine().logOnce(gameObject().path() + ": Animation8: no active object named \"" + name + "\"");
        return o;
    };
    // Replaces whatever the field held, with null if the look-up fails; show() then does nothing.
    curve2_1 = find("curve2_1");
    if (GameObject* o = curve2_1.get()) o->setActive(false);
}

void Animation8::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    log().info("hi");
    show(curve2_1, true);
}

void Animation8::show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active); // a missing one was reported at start
}

} // namespace hp
