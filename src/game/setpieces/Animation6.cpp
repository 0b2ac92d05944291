/*
 * Runs a two-stage plank sequence from one entry. The first tilt plays at once; the three
 * remaining row tables are each played by a method of their own, scheduled by name with the same
 * delay. The steps in a table start together, so the timing rests on the invoke delay and the row
 * durations.
 */
#include "game/setpieces/Animation6.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

using Kind = TweenStep::Kind;
// Marks an axis the tween leaves alone; the tilts use it for x and y so that only z turns to 120.
constexpr float kKeep = TweenStep::kKeep;

// The planks of a pair end at the same x and y, one behind the other in z.
const TweenRow<Animation6> kOnEntry[] = {
    {&Animation6::rotateplanks, {Kind::Rotate, {kKeep, kKeep, 120.0f}, 1.5f}},
};
const TweenRow<Animation6> kPlanks1[] = {
    {&Animation6::platform1_1, {Kind::Move, {-74.77985f, 93.3774f, -4.252806f}, 1.0f}},
    {&Animation6::platform1_2, {Kind::Move, {-74.77985f, 93.3774f, -5.790123f}, 1.0f}},
};
// Lasts 2 s against 1 s for the moves, so this tilt is the last step to end.
const TweenRow<Animation6> kPlanks2Rotate[] = {
    {&Animation6::rotateplanks2, {Kind::Rotate, {kKeep, kKeep, 120.0f}, 2.0f}},
};
const TweenRow<Animation6> kPlanks2Move[] = {
    {&Animation6::platform2_1, {Kind::Move, {-65.0f, 95.0f, -4.252806f}, 1.0f}},
    {&Animation6::platform2_2, {Kind::Move, {-65.0f, 95.0f, -5.790123f}, 1.0f}},
};

} // namespace

const ClassInfo& Animation6::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation6>("Animation6")
                                      .field("rotateplanks", &Animation6::rotateplanks)
                                      .field("platform1_1", &Animation6::platform1_1)
                                      .field("platform1_2", &Animation6::platform1_2)
                                      .field("rotateplanks2", &Animation6::rotateplanks2)
                                      .field("platform2_1", &Animation6::platform2_1)
                                      .field("platform2_2", &Animation6::platform2_2)
                                      .method("RotatePlanks", &Animation6::RotatePlanks)
                                      .method("RotatePlanks2Rotate", &Animation6::RotatePlanks2Rotate)
                                      .method("RotatePlanks2Move", &Animation6::RotatePlanks2Move)
                                      .check(&Animation6::check);
    return info;
}

std::string Animation6::check() const {
    return LoadProblems()
        .required("rotateplanks", static_cast<bool>(rotateplanks))
        .required("platform1_1", static_cast<bool>(platform1_1))
        .required("platform1_2", static_cast<bool>(platform1_2))
        .required("rotateplanks2", static_cast<bool>(rotateplanks2))
        .required("platform2_1", static_cast<bool>(platform2_1))
        .required("platform2_2", static_cast<bool>(platform2_2))
        .line();
}

void Animation6::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    playRows(*this, kOnEntry);
    // Each string must match a method name registered in staticClass. The first tilt runs from 0
    // to 1.5 s and the delayed steps start at 1 s, so the two stages overlap for half a second;
    // the moves end at 2 s and the second tilt at 3 s.
    invoke("RotatePlanks", kStepDelay);
    invoke("RotatePlanks2Rotate", kStepDelay);
    invoke("RotatePlanks2Move", kStepDelay);
}

void Animation6::RotatePlanks() {
    playRows(*this, kPlanks1);
}
void Animation6::RotatePlanks2Rotate() {
    playRows(*this, kPlanks2Rotate);
}
void Animation6::RotatePlanks2Move() {
    playRows(*this, kPlanks2Move);
}

} // namespace hp
