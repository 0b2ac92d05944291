/*
 * Turns a probe's depth under the sea into a spring force less vertical damping, either searching
 * for the surface afresh or following a track kept between calls; the batch form searches.
 */
#include "platform/water/BuoyancyModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hp {

float BuoyancyModel::depth(const Ocean& ocean, const glm::vec3& point, float t) const {
    const float below = ocean.heightAt(point.x, point.z, t) - point.y;
    // The inner max keeps the bounds from crossing, which std::clamp does not allow; a negative
    // maxDepth gives depth 0 and so no force.
    return std::clamp(below, 0.0f, std::max(0.0f, maxDepth));
}

float BuoyancyModel::probeForce(const Ocean& ocean, const glm::vec3& point, float verticalVelocity,
                                float t) const {
    const float d = depth(ocean, point, t);
    if (d <= 0.0f) return 0.0f;
    // At strength 1000, damping 100, depth 0.5 and a 6 m/s rise: 500 - 600 = -100 N.
    return strength * d - damping * verticalVelocity;
}

float BuoyancyModel::probeForce(const Ocean& ocean, const glm::vec3& point, float verticalVelocity, float t,
                                Ocean::Track& track) const {
    // Sampled before the dry test, so the track keeps following the probe while it is out of the
    // water.
    const float below = ocean.heightNear(point.x, point.z, t, track) - point.y;
    const float d = std::clamp(below, 0.0f, std::max(0.0f, maxDepth));
    if (d <= 0.0f) return 0.0f;
    return strength * d - damping * verticalVelocity;
}

void BuoyancyModel::forces(const Ocean& ocean, std::span<const glm::vec3> probes,
                           std::span<const float> verticalVelocities, float t, std::span<float> out) const {
    if (verticalVelocities.size() != probes.size() || out.size() != probes.size()) {
        throw std::invalid_argument("buoyancy: " + std::to_string(probes.size()) + " probes but " +
                                    std::to_string(verticalVelocities.size()) + " velocities and " +
                                    std::to_string(out.size()) + " results");
    }
    for (std::size_t i = 0; i < probes.size(); ++i)
        out[i] = probeForce(ocean, probes[i], verticalVelocities[i], t);
}

} // namespace hp
