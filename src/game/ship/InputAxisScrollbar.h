#pragma once
// The throttle lever: the slider it sits on feeds a virtual input axis, 2 * value - 1
// (0 full astern, 0.5 neutral, 1 full ahead), and its first movement releases the ship's hold.
#include <string>

#include "platform/runtime/Engine.h"

namespace hp {

class Slider;

class InputAxisScrollbar : public Behaviour {
    HP_CLASS(InputAxisScrollbar)
public:
    std::string axis = "Vertical"; ///< the virtual axis the lever feeds

    /// The slider's value-changed handler; reads the slider's value, not its argument.
    void HandleInput(float value);

    void awake() override;

private:
    Slider* slider_ = nullptr;
};

} // namespace hp
