#include "platform/water/OceanUniforms.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hp {

OceanUniforms OceanUniforms::from(const WaveSet& waves, float scale) {
    OceanUniforms u;
    u.count = std::clamp(waves.count, 0, kMaxWaves);
    for (int i = 0; i < u.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const Wave& w = waves.waves[n];
        // Same clean-up as Ocean does on the CPU side, so both evaluate the same waves.
        const float len = glm::length(w.direction);
        const glm::vec2 dir = len > 0.0f ? w.direction / len : glm::vec2(1.0f, 0.0f);
        u.waveA[n] = {dir.x, dir.y, w.amplitude * scale, std::max(w.wavelength, 1e-3f)};
        u.waveB[n] = {w.steepness, w.phase, 0.0f, 0.0f};
    }
    return u;
}

} // namespace hp
