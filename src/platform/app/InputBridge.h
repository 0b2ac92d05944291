#pragma once
// Hands each frame's fingers and held keys from the input facility to the interface, so widgets
// react to a mouse, a touch screen, a gamepad or a script alike. Runs in the input step, after
// the input facility has polled and before the interface routes its events. Arrows and Return
// also move and press the menus' focus (FocusNavigator); the horn, camera and pause keys tap
// the level's buttons of those names when they are showing.
#include "platform/runtime/Subsystem.h"
#include "platform/ui/FocusNavigator.h"

namespace hp {

class Engine;
class InputSystem;
class UiSystem;

class InputBridge : public Subsystem {
  public:
    InputBridge(Engine& engine, InputSystem& input, UiSystem& ui)
        : input_(input), ui_(ui), focus_(engine, ui) {}

    void pollInput() override;
    int order() const override { return 0; } // input is -100, the interface 100

    FocusNavigator& focus() { return focus_; }

  private:
    InputSystem& input_;
    UiSystem& ui_;
    FocusNavigator focus_;
};

} // namespace hp
