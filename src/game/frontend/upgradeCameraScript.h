#pragma once
// The ship-selection camera: eases towards the viewpoint of the ship on show, a fraction
// 5 x frame time of the remaining way each frame, so it slows as it nears it.
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class upgradeCameraScript : public Behaviour {
    HP_CLASS(upgradeCameraScript)
public:
    // Authored.
    std::vector<Ref<GameObject>> camPos = std::vector<Ref<GameObject>>(5); ///< one viewpoint per ship
    int camIndex = 0; ///< the viewpoint approached; the arrows move it with the ship on show
    static inline Ref<upgradeCameraScript> instance;

    void start() override;
    void update() override;
};

} // namespace hp
