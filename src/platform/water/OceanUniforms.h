#pragma once
// The waves as the ocean shader reads them. kOceanWaveGlsl evaluates exactly the formula of
// WaveSet.h, so the mesh the player sees moves like the surface the hull floats on.
#include "platform/water/WaveSet.h"

#include <array>
#include <glm/vec4.hpp>

namespace hp {

struct OceanUniforms {
    std::array<glm::vec4, kMaxWaves> waveA{}; ///< uWaveA: dir.x, dir.y, amplitude * scale (m), wavelength (m)
    std::array<glm::vec4, kMaxWaves> waveB{}; ///< uWaveB: steepness, phase (rad), 0, 0
    int count = 0;                            ///< uWaveCount

    /// Packs a wave set at the given scale; unused slots are zero.
    static OceanUniforms from(const WaveSet& waves, float scale);
};

/// GLSL 3.30 source of `vec3 oceanDisplace(vec2 xz, float t)` with its uniforms. Returns the
/// offset of the rest point xz: the surface vertex is (xz.x + d.x, d.y, xz.y + d.z).
inline constexpr const char* kOceanWaveGlsl = R"GLSL(
uniform vec4 uWaveA[12];
uniform vec4 uWaveB[12];
uniform int uWaveCount;

vec3 oceanDisplace(vec2 xz, float t) {
    vec3 d = vec3(0.0);
    for (int i = 0; i < 12; ++i) {
        if (i >= uWaveCount) break;
        vec4 a = uWaveA[i];
        vec4 b = uWaveB[i];
        float k = 6.28318530718 / a.w;
        float w = sqrt(9.81 * k);
        float f = k * dot(a.xy, xz) - w * t + b.y;
        float c = cos(f);
        float q = b.x * a.z * c;
        d.x += q * a.x;
        d.y += a.z * sin(f);
        d.z += q * a.y;
    }
    return d;
}
)GLSL";

} // namespace hp
