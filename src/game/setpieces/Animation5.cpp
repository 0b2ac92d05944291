/*
 * Starts four delayed moves from one entry, so the staggering lives in the row delays and needs no
 * timers or state here. The targets stand 6 units apart in x, from 140 to 158, each a little lower
 * than the one before.
 */
#include "game/setpieces/Animation5.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

// Times and delays in seconds; all rows start in the same frame.
const TweenRow<Animation5> kRows[] = {
    {&Animation5::platform2, {TweenStep::Kind::Move, {140.0f, 52.40697f, TweenStep::kKeep}, 1.0f, 0.5f}},
    {&Animation5::platform3, {TweenStep::Kind::Move, {146.0f, 52.13207f, TweenStep::kKeep}, 2.0f, 1.2f}},
    {&Animation5::platform4, {TweenStep::Kind::Move, {152.0f, 51.85661f, TweenStep::kKeep}, 2.0f, 1.5f}},
    {&Animation5::platform5, {TweenStep::Kind::Move, {158.0f, 51.57875f, TweenStep::kKeep}, 2.0f, 2.0f}},
};

} // namespace

const ClassInfo& Animation5::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation5>("Animation5")
                                      .field("platform2", &Animation5::platform2)
                                      .field("platform3", &Animation5::platform3)
                                      .field("platform4", &Animation5::platform4)
                                      .field("platform5", &Animation5::platform5)
                                      .check(&Animation5::check);
    return info;
}

std::string Animation5::check() const {
    return LoadProblems()
        .required("platform2", static_cast<bool>(platform2))
        .required("platform3", static_cast<bool>(platform3))
        .required("platform4", static_cast<bool>(platform4))
        .required("platform5", static_cast<bool>(platform5))
        .line();
}

void Animation5::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // Delay plus duration gives the arrival: platform2 at 0.5 + 1 = 1.5 s, platform3 at 1.2 + 2 =
    // 3.2 s, platform4 at 3.5 s and platform5 at 4 s. The moves overlap, since platform3 sets off
    // before platform2 has arrived.
    playRows(*this, kRows);
}

} // namespace hp
