/*
 * Keeps a value between 0 and 1 and positions a handle to show it. Drags and keys end in
 * setValue(), which clamps and snaps, moves the handle and then notifies if the value changed. The
 * handle's low edge sits at value * (1 - size), and onDrag() inverts that formula, so the two must
 * change together.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/UiAxis.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace hp {

const ClassInfo& Scrollbar::staticClass() {
    static const ClassInfo info = ClassBuilder<Scrollbar>("Scrollbar")
                                      .field("interactable", &Scrollbar::interactable_)
                                      .field("value", &Scrollbar::value_)
                                      .field("size", &Scrollbar::size_)
                                      .field("numberOfSteps", &Scrollbar::steps_)
                                      .field("direction", &Scrollbar::direction_)
                                      .field("handleRect", &Scrollbar::handleRect_)
                                      .field("onValueChanged", &Scrollbar::onValueChanged_)
                                      .field("keyControl", &Scrollbar::keyControl_)
                                      .field("keySpeed", &Scrollbar::keySpeed_)
                                      .method("setValue", &Scrollbar::setValue);
    return info;
}

float Scrollbar::clampValue(float v) const {
    // std::clamp would let NaN through. With 5 steps the spacing is 0.25: 0.6 * 4 = 2.4 rounds to
    // 2, giving 0.5.
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (steps_ > 1) v = std::nearbyint(v * float(steps_ - 1)) / float(steps_ - 1);
    return v;
}

void Scrollbar::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    // Comes before the notification so that listeners find the handle already moved.
    showValue();
    onValueChanged_.invoke(gameObject(), MethodArg::of(value_), value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    showValue();
}

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    showValue();
}

void Scrollbar::setNumberOfSteps(int steps) {
    steps_ = steps;
    setValue(value_);
}

void Scrollbar::setDirection(UiDirection d) {
    direction_ = d;
    showValue();
}

void Scrollbar::setHandleRect(GameObject* element) {
    handleRect_ = element;
    showValue();
}

void Scrollbar::awake() {
    setSize(size_);
    setValueWithoutNotify(value_);
}

void Scrollbar::onEnable() {
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->addStepper(*this);
}

void Scrollbar::onDisable() {
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->removeStepper(*this);
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    const float at = uiaxis::fractionAt(transform(), direction_, e.position);
    const float lo = value_ * (1.0f - size_);
    // A press on the handle keeps its offset from the centre, so the handle does not jump. At
    // value 0.5 and size 0.2 the handle spans 0.4 to 0.6; a press at 0.55 gives 0.05, and onDrag()
    // arrives at 0.5 again.
    grab_ = at >= lo && at <= lo + size_ ? at - (lo + 0.5f * size_) : 0.0f;
    onDrag(e);
}

void Scrollbar::onDrag(const PointerEvent& e) {
    const float centre = uiaxis::fractionAt(transform(), direction_, e.position) - grab_;
    // A full-length handle has no room to move, and 1 - size_ would be a zero divisor.
    setValue(size_ >= 1.0f ? 0.0f : (centre - 0.5f * size_) / (1.0f - size_));
}

void Scrollbar::uiStep(float dt, glm::vec2 keys) {
    const float k = uiaxis::keyAxis(keyControl_, keys);
    if (k == 0.0f || !interactable_) return;
    // Stepped bars would round small steps away: keep the remainder.
    keyCarry_ += k * keySpeed_ * dt;
    const float before = value_;
    setValue(value_ + keyCarry_);
    // Takes off what the value really moved. From 0.5 with 5 steps, a carry of 0.1 moves nothing
    // and stays; at 0.2 the value snaps to 0.75 and -0.05 is left.
    keyCarry_ -= value_ - before;
    if (value_ == 0.0f || value_ == 1.0f || steps_ <= 1) keyCarry_ = 0.0f;
}

void Scrollbar::showValue() {
    const float lo = value_ * (1.0f - size_);
    uiaxis::place(handleRect_.get(), direction_, lo, lo + size_);
}

} // namespace hp
