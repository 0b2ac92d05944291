#pragma once
// Puts the banner at the bottom centre for as long as its object is active.
#include "platform/runtime/Engine.h"

namespace hp {

class BannerController : public Behaviour {
    HP_CLASS(BannerController)
  public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace hp
