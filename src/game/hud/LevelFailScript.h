#pragma once
// The level failed panel: neutral throttle and the failure sound each time it shows, and
// HOME, RETRY (same level) and NEXT (ship selection).
#include <string>

#include "platform/runtime/Engine.h"

namespace hp {

class LevelFailScript : public Behaviour {
    HP_CLASS(LevelFailScript)
public:
    // Authored; no operation uses them.
    Ref<GameObject> levelfailedPopUp;
    Ref<GameObject> retryBtn;
    Ref<GameObject> homeBtn;
    static inline Ref<LevelFailScript> instance;

    void start() override;
    void onEnable() override;
    /// "HOME", "RETRY", "NEXT"; other names do nothing.
    void OnButtonClick(std::string name);
};

} // namespace hp
