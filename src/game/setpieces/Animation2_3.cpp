/*
 * Moves one piece to a fixed end position when the ship's front collider enters; the check, the
 * field list and the row table all refer to the same field.
 */
#include "game/setpieces/Animation2_3.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

// Times and delays in seconds; all rows start in the same frame.
const TweenRow<Animation2_3> kRows[] = {
    {&Animation2_3::curveanim, {TweenStep::Kind::Move, {9.047461f, 85.91605f, -4.786154f}, 1.0f, 0.0f}},
};

} // namespace

const ClassInfo& Animation2_3::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation2_3>("Animation2_3")
                                      .field("curveanim", &Animation2_3::curveanim)
                                      .check(&Animation2_3::check);
    return info;
}

// curveanim is a reference filled in from outside, not looked up by name, so the check tests only
// that it is set.
std::string Animation2_3::check() const {
    return LoadProblems().required("curveanim", static_cast<bool>(curveanim)).line();
}

void Animation2_3::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    playRows(*this, kRows);
}

} // namespace hp
