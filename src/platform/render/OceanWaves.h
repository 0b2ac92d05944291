#pragma once
// The waves as the ocean shader reads them: uWaveA[i] = (dir.x, dir.z, amplitude * scale,
// wavelength), uWaveB[i] = (steepness, phase, 0, 0), uWaveCount. The same packing as the water
// module's, so either side can feed the shader.
#include "platform/water/WaveSet.h"

#include <array>
#include <glm/vec4.hpp>

namespace hp {

struct OceanWaves {
    std::array<glm::vec4, kMaxWaves> waveA{};
    std::array<glm::vec4, kMaxWaves> waveB{};
    int count = 0;

    /// Packs `waves` with every amplitude multiplied by `scale`; directions are normalised and
    /// wavelengths kept above a millimetre, as the water side does before evaluating them.
    static OceanWaves from(const WaveSet& waves, float scale);
};

} // namespace hp
