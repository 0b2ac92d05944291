/*
 * Hides a curve at start and shows it when the ship's front collider enters. start must run first,
 * because it fills the reference that the trigger handler uses.
 */
#include "game/setpieces/Animation8.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8>("Animation8")
                                      .field("curve2_1", &Animation8::curve2_1)
                                      .check(&Animation8::check);
    return info;
}

std::string Animation8::check() const {
    return LoadProblems().named(gameObject(), "curve2_1").line();
}

void Animation8::start() {
    auto find = [this](const char* name) { return findShown(*this, "Animation8", name); };
    curve2_1 = find("curve2_1");
    // Hiding comes after the lookup, which finds the curve by name only while it is still active.
    setShown(curve2_1, false);
}

void Animation8::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    log().info("hi");
    setShown(curve2_1, true);
}

} // namespace hp
