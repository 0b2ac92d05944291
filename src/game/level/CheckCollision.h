#pragma once
// The tutorial's HUD reveal volume: the player's ship entering it shows the throttle, and two
// seconds later the rest of the HUD controls with a notification sound. The controls are the
// tutorial manager's, and it shows them.
#include "platform/runtime/Engine.h"

namespace hp {

class CheckCollision : public Behaviour {
    HP_CLASS(CheckCollision)
  public:
    void start() override;
    void onTriggerEnter(Collider& other) override;

    /// The rest of the controls, the radar and the notification sound; nothing without a
    /// tutorial manager.
    void displayUI();
};

} // namespace hp
