/*
 * Slides two pieces to fixed end positions once the entering collider passes the isFrontWheel
 * test. Each row pairs a member pointer with a step, so the pieces are read from this instance's
 * fields when the rows play.
 */
#include "game/setpieces/Animation2.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

// Times and delays in seconds; all rows start in the same frame.
const TweenRow<Animation2> kRows[] = {
    {&Animation2::curveleft2, {TweenStep::Kind::Move, {67.234f, 61.29729f, -4.735123f}, 2.0f, 0.0f}},
    {&Animation2::curverot, {TweenStep::Kind::Move, {90.61884f, 51.54366f, 43.32632f}, 2.0f, 0.0f, "linear"}},
};

} // namespace

const ClassInfo& Animation2::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation2>("Animation2")
                                      .field("curveleft2", &Animation2::curveleft2)
                                      .field("curverot", &Animation2::curverot)
                                      .check(&Animation2::check);
    return info;
}

std::string Animation2::check() const {
    return LoadProblems()
        .required("curveleft2", static_cast<bool>(curveleft2))
        .required("curverot", static_cast<bool>(curverot))
        .line();
}

void Animation2::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // Both moves last 2 s without delay, so they finish together; curverot is moved too, not
    // turned, and at linear pace.
    playRows(*this, kRows);
}

} // namespace hp
