#pragma once
// What contact callbacks receive. The physics module fills these after each step.
#include <glm/vec3.hpp>
#include <span>

namespace hp {

class GameObject;
class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; ///< points from the other collider towards this one
    float separation = 0.0f;
};

/// A collision as seen from one side: `gameObject` and `collider` are the other party.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; ///< the other party's body, if it has one
    Collider* thisCollider = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::span<const ContactPoint> contacts;
};

} // namespace hp
