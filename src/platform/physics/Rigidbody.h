#pragma once
// A physics body for its game object: the object's colliders (and those of its children) move
// with it. Fields are what a scene authors; the setters apply a change at once, a field
// assigned directly is picked up at the next fixed step.
#include "platform/physics/BodySettings.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hp {

class PhysicsSystem;
class PhysicsWorld;

/// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
    HP_CLASS(Rigidbody)
  public:
    // Authored.
    float mass = 1.0f;         ///< kg
    float drag = 0.0f;         ///< 1/s, v <- v * max(0, 1 - drag * dt) each fixed step
    float angularDrag = 0.05f; ///< 1/s, the same on the spin
    bool useGravity = true;
    bool isKinematic = false; ///< follows its transform, ignores forces, still pushes
    int constraints =
        kFreezeNone; ///< RigidbodyConstraints bits: positions in world axes, rotations in own axes
    float maxAngularVelocity = 7.0f; ///< rad/s

    void setMass(float kg);
    void setDrag(float perSecond);
    void setAngularDrag(float perSecond);
    void setUseGravity(bool on);
    void setKinematic(bool on);
    void setConstraints(int bits);
    void setMaxAngularVelocity(float radPerSecond);
    void freezeAll() { setConstraints(kFreezeAll); }
    void clearConstraints() { setConstraints(kFreezeNone); }

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    /// Velocity of the body's material at a world point, m/s.
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

    /// Continuous forces, N (and torques, N m): summed and applied once at the next fixed step.
    void addForce(glm::vec3 force);
    void addRelativeForce(glm::vec3 localForce);
    void addTorque(glm::vec3 torque);
    void addRelativeTorque(glm::vec3 localTorque);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint);

    /// The body's pose as the physics sees it (the transform gets it after each fixed step).
    glm::vec3 position() const;
    glm::quat rotation() const;

    BodyId bodyId() const { return body_; }
    BodySettings settings() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsSystem;
    void push();                // authored values into the world
    PhysicsWorld* live() const; // the world, once the body exists
    BodySettings pushed_;       // what the world was last given
    PhysicsSystem* system_ = nullptr;
    BodyId body_ = kNoBody;
    glm::vec3 writtenPosition_{0.0f};                   // the pose last written to the transform: any other
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f}; // pose there was set by game code
};

} // namespace hp
