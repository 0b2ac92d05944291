/*
 * Packs a wave set into the fixed arrays the ocean shader reads, leaving unused entries zero.
 */
#include "platform/render/OceanWaves.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hp {

OceanWaves OceanWaves::from(const WaveSet& waves, float scale) {
    OceanWaves out;
    out.count = std::clamp(waves.count, 0, kMaxWaves);
    for (std::size_t i = 0; i < static_cast<std::size_t>(out.count); ++i) {
        const Wave& w = waves.waves[i];
        const float len = glm::length(w.direction);
        // A zero direction falls back to +x instead of dividing by zero; (3, 4) becomes (0.6,
        // 0.8).
        const glm::vec2 dir = len > 0.0f ? w.direction / len : glm::vec2(1.0f, 0.0f);
        out.waveA[i] = {dir.x, dir.y, w.amplitude * scale, std::max(w.wavelength, 1e-3f)};
        out.waveB[i] = {w.steepness, w.phase, 0.0f, 0.0f};
    }
    return out;
}

} // namespace hp
