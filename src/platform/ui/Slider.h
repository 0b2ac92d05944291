#pragma once
// A slider: a value in [minValue, maxValue] set by dragging along its element, by code, or by the
// desktop stand-in keys. Whenever the value changes it notifies its value-changed calls (with the
// new value as their float argument) and listeners once; setting the value it already has
// notifies nothing. The fill and handle elements are moved by their anchors to show the value.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiStepper.h"

namespace hp {

class RectTransform;

class Slider : public Component, public PointerHandler, public UiStepper {
    HP_CLASS(Slider)
  public:
    float value() const { return value_; }
    /// Clamped to the range (rounded when whole numbers); notifies when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Re-clamps the value (notifying when that changes it).
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Rounds the value (notifying when that changes it).
    void setWholeNumbers(bool on);
    UiDirection direction() const { return direction_; }
    void setDirection(UiDirection d);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    UiEvent& onValueChanged() { return onValueChanged_; }
    void setFillRect(GameObject* element);
    void setHandleRect(GameObject* element);
    void setKeyControl(KeyControl k) { keyControl_ = k; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override { followPointer(e.position); }
    void onDrag(const PointerEvent& e) override { followPointer(e.position); }
    bool acceptsPointer() const override { return interactable_; }
    void uiStep(float dt, glm::vec2 keys) override;

  private:
    float clampValue(float v) const;
    void followPointer(glm::vec2 screen);
    void showValue();

    // Authored.
    bool interactable_ = true;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    UiDirection direction_ = UiDirection::LeftToRight;
    Ref<GameObject> fillRect_;   ///< element stretched from the minimum to the value
    Ref<GameObject> handleRect_; ///< element placed at the value
    UiEvent onValueChanged_;
    KeyControl keyControl_ = KeyControl::None;
    float keySpeed_ = 1.0f; ///< full ranges per second while a key is held

    float keyCarry_ = 0.0f;
};

} // namespace hp
