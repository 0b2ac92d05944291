/*
 * Keeps a ramp out of sight until the ship's front collider enters, using a reference that start
 * looks up once.
 */
#include "game/setpieces/Animation8_2.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8_2::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8_2>("Animation8_2")
                                      .field("ramp", &Animation8_2::ramp)
                                      .check(&Animation8_2::check);
    return info;
}

// Checks for the object's name rather than the ramp field, because start overwrites that field
// with its own lookup.
std::string Animation8_2::check() const {
    return LoadProblems().named(gameObject(), "ramp").line();
}

void Animation8_2::start() {
    auto find = [this](const char* name) { return findShown(*this, "Animation8_2", name); };
    ramp = find("ramp");
    setShown(ramp, false);
}

void Animation8_2::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    setShown(ramp, true);
}

} // namespace hp
