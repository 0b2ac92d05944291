#pragma once
// A light that flashes for a tenth of a second every 5.1 seconds: buoy lamps and beacons. Odd
// lights flash at once, even ones five seconds later, so neighbours alternate.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class BlinkingLight : public Behaviour {
    HP_CLASS(BlinkingLight)
  public:
    bool is_Odd = false; ///< starts with a flash

    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kDarkSeconds = 5.0f;

    void BlinkON();
    void BlinkOFF();

    void start() override;

  private:
    void setLight(bool on);
};

} // namespace hp
