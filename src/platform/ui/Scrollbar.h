#pragma once
// A scrollbar: a value in [0, 1] with a handle `size` long (a fraction of the bar), moved by
// dragging the handle (or pressing the bar, which centres the handle there), by code, or by the
// desktop stand-in keys. Notifies its value-changed calls and listeners once per change, like a
// slider; setting the value it already has notifies nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiStepper.h"

namespace hp {

class Scrollbar : public Component, public PointerHandler, public UiStepper {
    HP_CLASS(Scrollbar)
  public:
    float value() const { return value_; }
    /// Clamped to 0..1 (and to the steps when there are some); notifies when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);
    int numberOfSteps() const { return steps_; }
    /// Snaps the value (notifying when that changes it).
    void setNumberOfSteps(int steps);
    UiDirection direction() const { return direction_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    UiEvent& onValueChanged() { return onValueChanged_; }
    void setDirection(UiDirection d);
    void setHandleRect(GameObject* element);
    void setKeyControl(KeyControl k) { keyControl_ = k; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool acceptsPointer() const override { return interactable_; }
    void uiStep(float dt, glm::vec2 keys) override;

  private:
    float clampValue(float v) const;
    void showValue();

    // Authored.
    bool interactable_ = true;
    float value_ = 0.0f;
    float size_ = 0.2f; ///< handle length, fraction of the bar
    int steps_ = 0;     ///< 0 or 1: continuous; otherwise the value snaps to this many positions
    UiDirection direction_ = UiDirection::LeftToRight;
    Ref<GameObject> handleRect_;
    UiEvent onValueChanged_;
    KeyControl keyControl_ = KeyControl::None;
    float keySpeed_ = 1.0f; ///< full bars per second while a key is held

    float grab_ = 0.0f; // where along the handle the pointer took it, from the handle's centre
    float keyCarry_ = 0.0f;
};

} // namespace hp
