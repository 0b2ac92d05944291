#pragma once
// The sky cameras with clear flags "skybox" show: a gradient from the horizon colour up to the
// zenith colour, multiplied by the material's "_Tint" (the game fades it by that name), and the
// ambient light of the scene. A camera uses the Sky on its own object, else the first enabled one.
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <vector>

namespace hp {

class Sky : public Behaviour {
    HP_CLASS(Sky)
  public:
    // Authored
    Color zenithColor{0.25f, 0.45f, 0.80f, 1.0f};
    Color horizonColor{0.70f, 0.80f, 0.90f, 1.0f};
    Color tint{1.0f};
    Color ambientColor{0.35f, 0.35f, 0.35f, 1.0f}; ///< light every lit surface gets
    float fogDensity = 0.0012f; ///< per metre: how fast far things fade into the horizon colour

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    static const std::vector<Sky*>& enabledSkies();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    Material material_{ShaderKind::Unlit};
};

} // namespace hp
