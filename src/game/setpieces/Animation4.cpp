/*
 * Sends one block to a fixed end position, with the delay carried by the row itself instead of a
 * scheduled call.
 */
#include "game/setpieces/Animation4.h"

#include "platform/physics/Collider.h"
#include "game/setpieces/LoadProblems.h"
#include "game/setpieces/TweenStep.h"

namespace hp {
namespace {

// Times and delays in seconds; all rows start in the same frame.
const TweenRow<Animation4> kRows[] = {
    {&Animation4::cubemove,
     {TweenStep::Kind::Move, {112.2627f, 60.71103f, -4.770049f}, 2.0f, 1.0f, "linear"}},
};

} // namespace

const ClassInfo& Animation4::staticClass() {
    static const ClassInfo info = ClassBuilder<Animation4>("Animation4")
                                      .field("cubemove", &Animation4::cubemove)
                                      .check(&Animation4::check);
    return info;
}

std::string Animation4::check() const {
    return LoadProblems().required("cubemove", static_cast<bool>(cubemove)).line();
}

void Animation4::onTriggerEnter(Collider& other) {
    if (!isFrontWheel(other.gameObject())) return;
    // The step waits 1 s and then moves for 2 s at linear pace, so the block arrives 3 s after the
    // entry.
    playRows(*this, kRows);
}

} // namespace hp
