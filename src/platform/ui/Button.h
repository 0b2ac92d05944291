#pragma once
// A button: a tap calls its authored handlers by name, each with its fixed argument (the screens'
// one handler per screen taking the pressed button's name), then the listeners code added.
// Scene files wire it: "onClick": [{"target": "Canvas", "method": "OnButtonClick", "argument": "pHOME"}].
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

#include <functional>

namespace hp {

class Button : public Component, public PointerHandler {
    HP_CLASS(Button)
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    UiEvent& onClick() { return onClick_; }
    void addListener(std::function<void()> listener);

    /// What a tap does; nothing when the button is inactive, disabled or not interactable.
    void click();

    void onPointerClick(const PointerEvent&) override { click(); }
    bool acceptsPointer() const override { return interactable_; }

  private:
    // Authored.
    bool interactable_ = true;
    UiEvent onClick_;
};

} // namespace hp
