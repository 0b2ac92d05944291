#pragma once
// Draws the keyboard and gamepad focus as a thin ring around the focused control, over the
// interface, in the frame's overlay.
#include "platform/runtime/Subsystem.h"

namespace hp {

class FocusNavigator;
class RenderSystem;
class UiSystem;

class FocusRing : public Subsystem {
  public:
    FocusRing(FocusNavigator& focus, UiSystem& ui, RenderSystem& render)
        : focus_(focus), ui_(ui), render_(render) {}

    void render() override;
    int order() const override { return 150; } // before the renderer closes the frame (200)

  private:
    FocusNavigator& focus_;
    UiSystem& ui_;
    RenderSystem& render_;
};

} // namespace hp
