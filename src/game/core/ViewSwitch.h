#pragma once
// The camera views as the HUD and the ship ask for them: apply the HUD's chosen view, and the
// radar on or off. The scene's camera switcher implements it.
#include "game/core/Live.h"

namespace hp {

class ViewSwitch {
public:
    /// The switcher of the loaded level; set when it starts.
    static inline Live<ViewSwitch> live;

    /// Applies the view of the HUD's current camCount.
    virtual void SwitchCamera() = 0;
    /// The radar's camera on or off.
    virtual void showRadar(bool on) = 0;

protected:
    ~ViewSwitch() = default;
};

} // namespace hp
