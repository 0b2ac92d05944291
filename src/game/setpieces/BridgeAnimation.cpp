#include "game/setpieces/BridgeAnimation.h"

#include "platform/runtime/Time.h"

namespace hp {

const ClassInfo& BridgeAnimation::staticClass() {
    static const ClassInfo info = ClassBuilder<BridgeAnimation>("BridgeAnimation")
                                      .field("upward_factor", &BridgeAnimation::upward_factor)
                                      .field("is_negative", &BridgeAnimation::is_negative)
                                      .method("StartAnimation", &BridgeAnimation::StartAnimation)
                                      .method("StopAnimation", &BridgeAnimation::StopAnimation);
    return info;
}

BridgeAnimation::BridgeAnimation() {
    ++live_;
}

// A level left inside the ship's 5-second window would otherwise hand a raised flag to the next
// level's bridge, which would then move before the ship gets there.
BridgeAnimation::~BridgeAnimation() {
    if (--live_ == 0) is_animating = false;
}

void BridgeAnimation::StartAnimation() {
    is_animating = true;
}
void BridgeAnimation::StopAnimation() {
    is_animating = false;
}

// Any section answers for the bridge: the flag is shared.
void BridgeAnimation::awake() { BridgeEvents::live = this; }

void BridgeAnimation::update() {
    if (!is_animating) return;
    const float rate = static_cast<float>(is_negative ? upward_factor : -upward_factor * kSinkFactor);
    transform().translate({0.0f, rate * Time::deltaTime(), 0.0f}, Space::Self);
}

} // namespace hp
