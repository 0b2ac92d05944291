#pragma once
#include <glm/vec3.hpp>

namespace hp {

/// Authored properties of a physics body.
struct BodySettings {
    float mass = 1.0f;         ///< kg
    float drag = 0.0f;         ///< 1/s: each step v <- v * max(0, 1 - drag * dt); a ship cruises at 2
    float angularDrag = 0.05f; ///< 1/s, the same rule on the angular velocity
    bool useGravity = true;
    bool isKinematic = false;        ///< moved by its owner, ignores forces, still pushes dynamic bodies
    float maxAngularVelocity = 7.0f; ///< rad/s
    glm::bvec3 lockPosition{false};  ///< world axes that do not move
    glm::bvec3 lockRotation{false};  ///< the body's own axes it does not turn about

    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

} // namespace hp
