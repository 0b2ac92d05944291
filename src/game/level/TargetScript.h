#pragma once
// Timed sounds for target notices; the scenes may start them by name.
#include "platform/runtime/Engine.h"

namespace hp {

class TargetScript : public Behaviour {
    HP_CLASS(TargetScript)
  public:
    /// The in-level pop-up sound, then 4 s later the pop-up sound.
    Sequence showTarget();
    /// The pop-up sound after 4 s.
    Sequence showTargetText();
    void disableTargetPopUp() {}
};

} // namespace hp
