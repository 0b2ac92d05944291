#pragma once
// A diagnostic: the smoothed frame time and rate in red in the top-left corner. Measured in real
// time, so slow motion and pauses do not change it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class FPSDisplay : public Behaviour {
    HP_CLASS(FPSDisplay)
  public:
    /// Seconds per frame, an exponential average over the real frame times.
    float smoothedFrame() const { return deltaTime_; }

    void update() override;
    void onGUI() override;

  private:
    float deltaTime_ = 0.0f;
    std::string text_; // reused so the label costs no allocation once it has grown
};

} // namespace hp
