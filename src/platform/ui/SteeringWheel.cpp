/*
 * Turns circular pointer movement, or keys, into a wheel angle clamped to the maximum either way.
 * One pointer holds the wheel at a time, recorded in pointer_ with -1 for none, and uiStep()
 * leaves a held wheel alone. Otherwise uiStep() applies the keys or runs the wheel back to zero.
 * Drags add angle differences, so a press alone does not move the wheel.
 */
#include "platform/ui/SteeringWheel.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAxis.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hp {

const ClassInfo& SteeringWheel::staticClass() {
    static const ClassInfo info = ClassBuilder<SteeringWheel>("SteeringWheel")
                                      .field("interactable", &SteeringWheel::interactable_)
                                      .field("maximumSteeringAngle", &SteeringWheel::maximumAngle_)
                                      .field("wheelReleasedSpeed", &SteeringWheel::releaseSpeed_)
                                      .field("keyTurnSpeed", &SteeringWheel::keyTurnSpeed_)
                                      .field("keyControl", &SteeringWheel::keyControl_);
    return info;
}

float SteeringWheel::value() const {
    return maximumAngle_ > 0.0f ? angle_ / maximumAngle_ : 0.0f;
}

void SteeringWheel::setAngle(float degrees) {
    angle_ = std::clamp(degrees, -maximumAngle_, maximumAngle_);
    // Clockwise on screen is a negative turn about z (x right, y up).
    transform().setLocalEulerAngles({0.0f, 0.0f, -angle_});
}

float SteeringWheel::pointerAngle(glm::vec2 screen, bool& usable) const {
    const UiRect r = RectTransform::localRectOf(transform());
    const glm::vec2 centre(transform().transformPoint({r.center(), 0.0f}));
    const glm::vec2 d = screen - centre;
    // Right at the centre the direction means nothing.
    usable = d.x * d.x + d.y * d.y >= 4.0f;
    // With x as the first argument, up is 0, right is 90 and left is -90 degrees.
    return std::atan2(d.x, d.y) * 57.29577951308232f; // clockwise from straight up
}

void SteeringWheel::onPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0) return; // one hand on the wheel
    bool usable = false;
    lastPointerAngle_ = pointerAngle(e.position, usable);
    pointer_ = e.pointerId;
    onTurn_.invoke(gameObject(), MethodArg::of(value()), value());
}

void SteeringWheel::onDrag(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    bool usable = false;
    const float a = pointerAngle(e.position, usable);
    if (!usable) return;
    // From 170 to -170 the raw difference is -340; adding 540 gives 200, and 200 - 180 is 20. The
    // 540 also keeps the fmod input positive.
    float d = std::fmod(a - lastPointerAngle_ + 540.0f, 360.0f) - 180.0f; // shortest way round
    // Updated even when setAngle() clamps, so turning back from the limit moves the wheel at once.
    lastPointerAngle_ = a;
    setAngle(angle_ + d);
    if (d != 0.0f) onTurn_.invoke(gameObject(), MethodArg::of(value()), value());
}

void SteeringWheel::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) pointer_ = -1;
}

void SteeringWheel::uiStep(float dt, glm::vec2 keys) {
    if (pointer_ >= 0) return;
    // When not interactable the keys count as zero, but the wheel still returns to centre.
    const float k = interactable_ ? uiaxis::keyAxis(keyControl_, keys) : 0.0f;
    if (k != 0.0f) {
        setAngle(angle_ + k * keyTurnSpeed_ * dt);
        onTurn_.invoke(gameObject(), MethodArg::of(value()), value());
        return;
    }
    if (angle_ == 0.0f) return;
    const float step = releaseSpeed_ * dt;
    // The last step lands on zero instead of overshooting: with a step of 4, -30 goes to -26 and 3
    // goes to 0. onTurn_ is not invoked on the way back.
    setAngle(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
}

void SteeringWheel::onEnable() {
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->addStepper(*this);
}

void SteeringWheel::onDisable() {
    // Frees the wheel, since onPointerDown() ignores new presses while an old id is kept.
    pointer_ = -1;
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->removeStepper(*this);
}

} // namespace hp
