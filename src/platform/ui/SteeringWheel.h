#pragma once
// The on-screen steering wheel: turned by dragging round its centre, it springs back to the middle
// when released. value() is the wheel's angle divided by its maximum angle, -1 .. 1, positive to
// starboard (turned clockwise on screen). The desktop stand-in keys turn it as a finger would.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiStepper.h"

namespace hp {

class SteeringWheel : public Component, public PointerHandler, public UiStepper {
    HP_CLASS(SteeringWheel)
  public:
    /// -1 .. 1, positive to starboard.
    float value() const;
    /// Degrees, clockwise on screen.
    float angle() const { return angle_; }
    float maximumSteeringAngle() const { return maximumAngle_; }
    bool held() const { return pointer_ >= 0; }
    /// The player turns the wheel: a finger takes or turns it, or a turning key is held.
    /// Listeners are added by code and get the wheel's value.
    UiEvent& onTurn() { return onTurn_; }

    void onDisable() override;
    void onEnable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    bool acceptsPointer() const override { return interactable_; }
    void uiStep(float dt, glm::vec2 keys) override;

  private:
    float pointerAngle(glm::vec2 screen, bool& usable) const;
    void setAngle(float degrees);

    // Authored.
    bool interactable_ = true;
    float maximumAngle_ = 200.0f; ///< degrees either way
    float releaseSpeed_ = 350.0f; ///< degrees per second back to the middle
    float keyTurnSpeed_ = 300.0f; ///< degrees per second while a key is held
    KeyControl keyControl_ = KeyControl::Horizontal;

    float angle_ = 0.0f;
    float lastPointerAngle_ = 0.0f;
    int pointer_ = -1; // the finger holding the wheel
    UiEvent onTurn_;
};

} // namespace hp
