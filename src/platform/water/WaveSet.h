#pragma once
// The ocean's waves, shared by the physics side (heights for buoyancy) and the renderer
// (vertex displacement), so what the player sees is what the ship floats on.
//
// A surface point that rests at (x0, z0) is displaced by the sum over waves i:
//   k = 2*pi / wavelength,  w = sqrt(9.81 * k) (deep water),  f = k * dot(direction, (x0, z0)) - w * t +
//   phase a = amplitude * scale x = x0 + sum(steepness * a * direction.x * cos(f)) y =      sum(a * sin(f))
//   z = z0 + sum(steepness * a * direction.y * cos(f))
// `scale` multiplies every height (1 calm, 5 storm). Steepness is chosen per wave so that the
// surface never folds over itself even at scale 5.
#include <array>
#include <glm/vec2.hpp>

namespace hp {

struct Wave {
    glm::vec2 direction{1.0f, 0.0f}; ///< unit vector in the xz plane (x, z)
    float amplitude = 0.1f;          ///< metres at scale 1
    float wavelength = 10.0f;        ///< metres
    float steepness = 0.5f;          ///< 0 = sine wave, larger = sharper crests
    float phase = 0.0f;              ///< radians
};

inline constexpr int kMaxWaves = 12;

struct WaveSet {
    std::array<Wave, kMaxWaves> waves{};
    int count = 0;
};

} // namespace hp
