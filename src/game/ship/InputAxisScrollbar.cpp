/*
 * Passes the throttle lever's position to a named input axis, which BoatController::update() reads
 * as "Vertical", and frees the held ship.
 */
#include "game/ship/InputAxisScrollbar.h"

#include "platform/input/Input.h"
#include "game/ship/BoatController.h"
#include "platform/ui/Slider.h"

namespace hp {

const ClassInfo& InputAxisScrollbar::staticClass() {
    static const ClassInfo info = ClassBuilder<InputAxisScrollbar>("InputAxisScrollbar")
                                      .field("axis", &InputAxisScrollbar::axis)
                                      .method("HandleInput", &InputAxisScrollbar::HandleInput);
    return info;
}

void InputAxisScrollbar::awake() { slider_ = getComponent<Slider>(); }

void InputAxisScrollbar::HandleInput(float) {
    // A move to any position ends the hold, even back to neutral.
    if (BoatController* ship = BoatController::_BM.get()) ship->retry = false;
    // Without a slider 0.5 stands in, which maps to 0; 0.75 maps to 0.5.
    const float s = slider_ ? slider_->value() : 0.5f;
    Input::setAxis(axis, 2.0f * s - 1.0f);
}

} // namespace hp
