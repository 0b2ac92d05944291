#pragma once
// Hands each frame's fingers and held keys from the input facility to the interface, so widgets
// react to a mouse, a touch screen, a gamepad or a script alike. Runs in the input step, after
// the input facility has polled and before the interface routes its events.
#include "runtime/Subsystem.h"

namespace hp {

class InputSystem;
class UiSystem;

class InputBridge : public Subsystem {
  public:
    InputBridge(InputSystem& input, UiSystem& ui) : input_(input), ui_(ui) {}

    void pollInput() override;
    int order() const override { return 0; } // input is -100, the interface 100

  private:
    InputSystem& input_;
    UiSystem& ui_;
};

} // namespace hp
