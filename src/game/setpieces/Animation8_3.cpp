/*
 * Takes a platform away on entry: the reverse of a reveal, so start only looks it up and leaves it
 * visible.
 */
#include "game/setpieces/Animation8_3.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {

const ClassInfo& Animation8_3::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation8_3>("Animation8_3")
                                      .field("platform3_anim", &Animation8_3::platform3_anim)
                                      .check(&Animation8_3::check);
    return info;
}

std::string Animation8_3::check() const {
    return LoadProblems().named(gameObject(), "platform3_anim").line();
}

void Animation8_3::start() {
    auto find = [this](const char* name) { return findShown(*this, "Animation8_3", name); };
    platform3_anim = find("platform3_anim");
}

void Animation8_3::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // The reference from start still reaches the platform once it is hidden, so a repeated entry
    // just hides it again.
    setShown(platform3_anim, false);
}

} // namespace hp
