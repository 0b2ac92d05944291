#pragma once
// A screen's banner by two authored flags when the screen starts, and on demand from controls.
#include "platform/runtime/Engine.h"

namespace hp {

class StaticAds : public Behaviour {
    HP_CLASS(StaticAds)
  public:
    bool showOnStart = false; ///< banner at the bottom centre when the screen starts
    bool hideOnStart = false; ///< then taken down again, when also set

    void start() override;
    /// At the bottom centre.
    void ShowBanner();
    void HideBanner();
};

} // namespace hp
