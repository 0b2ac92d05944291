#pragma once
// How hard the sea pushes up on a hull, sampled at probe points. Pure maths on the Ocean:
// whoever owns the body turns the per-probe forces into forces at the probes' positions.
#include "platform/water/Ocean.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace hp {

class BuoyancyModel {
  public:
    // Authored settings.
    float strength =
        1000.0f;            ///< N per metre a probe is under; a probe's share of the weight sets the draught
    float maxDepth = 1.0f;  ///< m; a probe deeper than this pushes no harder (it is "fully under")
    float damping = 100.0f; ///< N per m/s of a submerged probe's vertical speed, against that speed

    /// How far the world point lies below the surface at time t, clamped to [0, maxDepth], m.
    float depth(const Ocean& ocean, const glm::vec3& point, float t) const;

    /// Upward force on one probe, N: strength * depth - damping * verticalVelocity while it is
    /// under water, 0 above it. Negative when a submerged probe rises fast (the water holds it).
    float probeForce(const Ocean& ocean, const glm::vec3& point, float verticalVelocity, float t) const;
    /// The same for a probe that keeps the water's rest point under it between fixed steps
    /// (Ocean::heightNear).
    float probeForce(const Ocean& ocean, const glm::vec3& point, float verticalVelocity, float t,
                     Ocean::Track& track) const;

    /// probeForce for every probe: out[i] for probes[i] moving at verticalVelocities[i].
    /// The three spans must be the same length.
    void forces(const Ocean& ocean, std::span<const glm::vec3> probes,
                std::span<const float> verticalVelocities, float t, std::span<float> out) const;
};

} // namespace hp
