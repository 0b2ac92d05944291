#pragma once
// The tutorial's HUD reveal volume: the player's ship entering it shows the throttle, and two
// seconds later the rest of the HUD controls with a notification sound. The controls are the
// tutorial manager's; it shows them through the two hooks below.
#include "platform/runtime/Engine.h"

#include <functional>

namespace hp {

class CheckCollision : public Behaviour {
    HP_CLASS(CheckCollision)
  public:
    /// Set by the tutorial manager's module: shows its throttle control.
    static inline std::function<void()> showThrottle;
    /// Set by the same module: its faded image, star tray, camera button, pause button, horn and
    /// pause and damage hints.
    static inline std::function<void()> showControls;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    /// The rest of the controls, the radar and the notification sound; nothing without a
    /// tutorial manager.
    void displayUI();
};

} // namespace hp
