/*
 * Swaps one roundabout for another and reveals a curve on entry. All three objects are looked up
 * in start and kept, because the hidden ones could not be found by name later.
 */
#include "game/setpieces/Animation8_1.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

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
    return LoadProblems()
        .named(gameObject(), "PinkCurve1_2")
        .named(gameObject(), "circleround")
        .named(gameObject(), "circleround2")
        .line();
}

void Animation8_1::start() {
    auto find = [this](const char* name) { return findShown(*this, "Animation8_1", name); };
    pinkcurve = find("PinkCurve1_2");
    circleround = find("circleround");
    circleround2 = find("circleround2");
    // Only the two replacements are hidden; circleround stays in view until the entry.
    setShown(pinkcurve, false);
    setShown(circleround2, false);
}

void Animation8_1::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // The old piece goes and both new ones appear within the same call, so a second entry finds
    // the swap already made.
    setShown(circleround, false);
    setShown(circleround2, true);
    setShown(pinkcurve, true);
}

} // namespace hp
