#pragma once
#include "platform/physics/PhysicsIds.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace hp {

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

/// A pair of colliders that began, kept or stopped touching during the last step. Within one
/// step the events are ordered by (a, b) with a < b; exits of removed colliders come first.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a = kNoCollider;
    ColliderId b = kNoCollider;
    BodyId bodyA = kNoBody;
    BodyId bodyB = kNoBody;
    void* userA = nullptr;
    void* userB = nullptr;
    glm::vec3 relativeVelocity{0.0f}; ///< m/s, velocity of a's body minus b's (collisions only)
    std::uint32_t firstPoint = 0;     ///< into PhysicsWorld::contactPoints() (collisions only; none on exit)
    std::uint32_t pointCount = 0;
};

} // namespace hp
