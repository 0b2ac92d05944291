#pragma once
// A light of the scene: directional (a sun along its object's +z) or a point light fading out
// at its range. The first enabled directional light is the sun; up to four point lights count.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <array>
#include <vector>

namespace hp {

enum class LightType { Directional, Point };

template <> struct EnumNames<LightType> { static constexpr std::array names{"directional", "point"}; };

class Light : public Behaviour {
    HP_CLASS(Light)
  public:
    // Authored
    LightType type = LightType::Directional; ///< authored as "lightType" ("type" names the component)
    Color color{1.0f};
    float intensity = 1.0f; ///< multiplies the colour
    float range = 10.0f;    ///< metres, point lights only

    static const std::vector<Light*>& enabledLights();

    void onEnable() override;
    void onDisable() override;
};

} // namespace hp
