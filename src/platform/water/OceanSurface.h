#pragma once
// The sea of a scene: the wave model that floating bodies sample and the renderer draws. Its
// `scale` multiplies the wave heights (1 calm, 5 storm); the game ramps it for storm tides.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/water/Ocean.h"

#include <vector>

namespace hp {

class OceanSurface : public Component {
    HP_CLASS(OceanSurface)
  public:
    float scale = 1.0f;     ///< wave height factor, 1 calm, 5 storm
    float extent = 1500.0f; ///< metres of sea drawn around the origin (square side)
    Color shallowColor{0.16f, 0.45f, 0.55f, 1.0f};
    Color deepColor{0.02f, 0.16f, 0.28f, 1.0f};

    /// The sea that floating bodies use: the active surface enabled last, or nullptr.
    static OceanSurface* active();

    /// The wave model at this surface's current scale.
    const Ocean& ocean() const {
        ocean_.scale = scale;
        return ocean_;
    }
    /// Water height above (x, z) now (game time), metres.
    float heightAt(float x, float z) const;

    void onEnable() override;
    void onDisable() override;

  private:
    mutable Ocean ocean_;
};

} // namespace hp
