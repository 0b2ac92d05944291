#pragma once
// Brightens or darkens the sky by the tilt of the object it sits on, and tracks whether that
// tilt is in the night band.
#include "platform/render/MaterialRef.h"
#include "platform/runtime/Engine.h"

namespace hp {

class mainCam : public Behaviour {
    HP_CLASS(mainCam)
public:
    // Authored.
    MaterialRef _sky;     ///< its "_Tint" is driven
    bool isNight = false; ///< initial value; recomputed every frame

    // Run-time state.
    float xFactor = 0.0f; ///< sky brightness, 0 .. 1

    void start() override;
    void update() override;
};

} // namespace hp
