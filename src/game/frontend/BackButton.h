#pragma once
// The menu's back-key handling on its own, for any screen that holds the settings, rate-us and
// exit pop-ups. A screen holds this or MenuUi, never both (one press would act twice).
#include "platform/runtime/Engine.h"

namespace hp {

class BackButton : public Behaviour {
    HP_CLASS(BackButton)
public:
    /// The BackButton started last.
    static inline Ref<BackButton> instance;

    // Looked up by name every frame; only these three are used.
    Ref<GameObject> settingsBox, RateUs, ExitPopup;
    // Held.
    Ref<GameObject> PausePopup, BuyPopup, LevelPopup;

    void start() override { instance = this; }
    void update() override;
};

} // namespace hp
