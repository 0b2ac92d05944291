#pragma once
// The lights a frame is lit by: one sun, a few point lights and an ambient term. Lit and ocean
// shaders read all of it; unlit, transparent-unlit and additive shaders ignore it.
#include <array>
#include <glm/vec3.hpp>

namespace hp {

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.5f}; ///< the way the light travels (a sun's forward axis)
    glm::vec3 color{1.0f};                  ///< linear colour times intensity
};

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f}; ///< linear colour times intensity
    float range = 10.0f;   ///< metres; the light fades to nothing there
};

inline constexpr int kMaxPointLights = 4;

struct LightSet {
    glm::vec3 ambient{0.35f};
    bool hasSun = true;
    DirectionalLight sun;
    std::array<PointLight, kMaxPointLights> points{};
    int pointCount = 0; ///< lights past kMaxPointLights are ignored

    /// Adds a point light; false (and nothing added) when all slots are taken.
    bool addPoint(const PointLight& light) {
        if (pointCount >= kMaxPointLights) return false;
        points[static_cast<std::size_t>(pointCount++)] = light;
        return true;
    }
};

} // namespace hp
