/*
 * Maps a value in a range to a fraction along an element and back. Pointer positions arrive as
 * fractions and keys as increments; both go through setValue(), which limits the value and, only
 * on a change, moves the fill and handle and then notifies. The slider is added as a stepper while
 * enabled, and uiStep() carries over key movement that rounding would lose.
 */
#include "platform/ui/Slider.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/UiAxis.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace hp {

const ClassInfo& Slider::staticClass() {
    static const ClassInfo info = ClassBuilder<Slider>("Slider")
                                      .field("interactable", &Slider::interactable_)
                                      .field("minValue", &Slider::minValue_)
                                      .field("maxValue", &Slider::maxValue_)
                                      .field("wholeNumbers", &Slider::wholeNumbers_)
                                      .field("value", &Slider::value_)
                                      .field("direction", &Slider::direction_)
                                      .field("fillRect", &Slider::fillRect_)
                                      .field("handleRect", &Slider::handleRect_)
                                      .field("onValueChanged", &Slider::onValueChanged_)
                                      .field("keyControl", &Slider::keyControl_)
                                      .field("keySpeed", &Slider::keySpeed_)
                                      .method("setValue", &Slider::setValue);
    return info;
}

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = minValue_;
    // The bounds are sorted because std::clamp needs the lower one first, and minValue_ may be the
    // larger.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    showValue();
    onValueChanged_.invoke(gameObject(), MethodArg::of(value_), value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    showValue();
}

float Slider::normalizedValue() const {
    // Works for a reversed range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal
    // bounds give 0 instead of dividing by zero.
    return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::setNormalizedValue(float n) {
    // NaN passes this clamp and becomes minValue_ in clampValue().
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Both bounds must be stored before this clamps. A value of 5 shows at 0.5 in 0 to 10 but at
    // 0.25 in 0 to 20.
    setValue(value_);
    showValue(); // the same value may sit elsewhere in a new range
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::setDirection(UiDirection d) {
    direction_ = d;
    showValue();
}

void Slider::setFillRect(GameObject* element) {
    fillRect_ = element;
    showValue();
}

void Slider::setHandleRect(GameObject* element) {
    handleRect_ = element;
    showValue();
}

void Slider::awake() {
    // Brings the authored value into range and places the elements without notifying.
    setValueWithoutNotify(value_);
}

void Slider::onEnable() {
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->addStepper(*this);
}

void Slider::onDisable() {
    if (UiSystem* ui = engine().subsystem<UiSystem>()) ui->removeStepper(*this);
}

void Slider::followPointer(glm::vec2 screen) {
    setNormalizedValue(uiaxis::fractionAt(transform(), direction_, screen));
}

void Slider::uiStep(float dt, glm::vec2 keys) {
    const float k = uiaxis::keyAxis(keyControl_, keys);
    if (k == 0.0f || !interactable_) return;
    // Whole-number sliders would round small steps away: keep the remainder.
    keyCarry_ += k * keySpeed_ * (maxValue_ - minValue_) * dt;
    const float before = value_;
    setValue(value_ + keyCarry_);
    // In a whole-number range of 0 to 10, a carry of 0.2 at value 4 moves nothing and is kept; at
    // 0.6 the value becomes 5 and -0.4 remains.
    keyCarry_ -= value_ - before;
    if (value_ == minValue_ || value_ == maxValue_ || !wholeNumbers_) keyCarry_ = 0.0f;
}

void Slider::showValue() {
    const float n = normalizedValue();
    uiaxis::place(fillRect_.get(), direction_, 0.0f, n);
    // A span of no length puts both ends at the value.
    uiaxis::place(handleRect_.get(), direction_, n, n);
}

} // namespace hp
