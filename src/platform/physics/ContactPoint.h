#pragma once
#include "PhysicsIds.h"

#include <glm/vec3.hpp>

namespace hp {

/// One point where two colliders touch, from the step just taken.
struct ContactPoint {
    glm::vec3 point{0.0f};  ///< world position, midway between the two surfaces
    glm::vec3 normal{0.0f}; ///< world, unit, pointing from collider b toward collider a
    float separation = 0.0f; ///< m, negative while the shapes overlap; a hair above 0 when stopped just short
};

} // namespace hp
