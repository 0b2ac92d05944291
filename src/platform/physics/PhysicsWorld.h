#pragma once
// The physics of one scene: bodies, colliders and what touched what in the last step.
// Runs on Bullet underneath; nothing of it shows here.
#include "platform/physics/BodySettings.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/runtime/Contact.h" // ContactPoint, shared with the contact callbacks

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>

namespace hp {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of dt seconds. Per body, in this order: queued forces and torques become
    /// velocity changes, gravity adds g*dt, drag scales by max(0, 1 - drag*dt), locks zero their
    /// components, then contacts are solved and positions integrated. Afterwards the step's
    /// contact events are available until the next step.
    void step(float dt);

    void setGravity(const glm::vec3& g); ///< m/s^2, default (0, -9.81, 0)
    glm::vec3 gravity() const;

    /// Whether colliders on layers a and b meet (both ways). Default: every pair.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // --- Bodies -------------------------------------------------------------------------------
    BodyId createBody(const BodySettings& settings, const glm::vec3& position, const glm::quat& rotation);
    /// Removes the body and its colliders; touching pairs get their exit in the next step.
    void destroyBody(BodyId body);
    bool isBody(BodyId body) const;
    /// A disabled body and its colliders drop out of the simulation; velocities are kept.
    void setBodyEnabled(BodyId body, bool enabled);
    bool bodyEnabled(BodyId body) const;

    const BodySettings& settings(BodyId body) const;
    void setMass(BodyId body, float mass);
    void setDrag(BodyId body, float drag);
    void setAngularDrag(BodyId body, float angularDrag);
    void setUseGravity(BodyId body, bool useGravity);
    void setKinematic(BodyId body, bool kinematic);
    void setMaxAngularVelocity(BodyId body, float radPerSecond);
    void setLocks(BodyId body, const glm::bvec3& position, const glm::bvec3& rotation);

    /// Continuous forces (N) and torques (N m): summed over a step, applied once at the next.
    void addForce(BodyId body, const glm::vec3& worldForce);
    void addRelativeForce(BodyId body, const glm::vec3& localForce);
    void addTorque(BodyId body, const glm::vec3& worldTorque);
    void addRelativeTorque(BodyId body, const glm::vec3& localTorque);
    /// A world force applied at a world point: adds the torque about the body's origin.
    void addForceAtPosition(BodyId body, const glm::vec3& worldForce, const glm::vec3& worldPoint);

    glm::vec3 velocity(BodyId body) const; ///< m/s, world
    void setVelocity(BodyId body, const glm::vec3& v);
    glm::vec3 angularVelocity(BodyId body) const; ///< rad/s, world
    void setAngularVelocity(BodyId body, const glm::vec3& w);
    /// Velocity of the body's material at a world point, m/s.
    glm::vec3 pointVelocity(BodyId body, const glm::vec3& worldPoint) const;

    glm::vec3 position(BodyId body) const;
    glm::quat rotation(BodyId body) const;
    /// Puts the body at a pose at once: no sweep, no push, velocities kept.
    void teleport(BodyId body, const glm::vec3& position, const glm::quat& rotation);
    /// Kinematic bodies: reach this pose over the next step, pushing dynamic bodies on the way.
    void moveKinematic(BodyId body, const glm::vec3& position, const glm::quat& rotation);

    // --- Colliders ----------------------------------------------------------------------------
    /// A collider moving with a body; several on one body form one rigid compound.
    ColliderId addCollider(BodyId body, const ColliderDesc& desc);
    /// A collider fixed in the world, without a body, at a pose (the desc's center/rotation apply on top).
    ColliderId addStaticCollider(const ColliderDesc& desc, const glm::vec3& position,
                                 const glm::quat& rotation);
    /// Removes the collider; touching pairs get their exit in the next step.
    void removeCollider(ColliderId collider);
    bool isCollider(ColliderId collider) const;
    void setColliderEnabled(ColliderId collider, bool enabled);
    bool colliderEnabled(ColliderId collider) const;
    void setTrigger(ColliderId collider, bool isTrigger);
    bool isTrigger(ColliderId collider) const;
    void setColliderLayer(ColliderId collider, int layer);
    void setUserData(ColliderId collider, void* userData);
    void* userData(ColliderId collider) const;
    BodyId bodyOf(ColliderId collider) const; ///< kNoBody for a static collider
    /// Moves a static collider (a body's colliders move with their body).
    void setStaticPose(ColliderId collider, const glm::vec3& position, const glm::quat& rotation);

    // --- Contacts of the last step ------------------------------------------------------------
    // A pair is reported while its shapes overlap or the solver holds them apart. Pairs need a
    // body on one side and layers that meet; two solid colliders also need a dynamic body (a
    // kinematic body touching a static wall reports nothing). Colliders of one body never meet.
    // A compound meets another collider when any of its children's layers does; the children
    // whose layers do not meet are then left out of the events (but still push).
    std::span<const ContactEvent> triggerEvents() const;
    std::span<const ContactEvent> collisionEvents() const;
    std::span<const ContactPoint> contactPoints(const ContactEvent& event) const;
    /// Exits of removed or disabled colliders that the next step will report first. Lets the
    /// owner of a collider that is going away tell the other side while both still exist.
    std::span<const ContactEvent> pendingTriggerExits() const;
    std::span<const ContactEvent> pendingCollisionExits() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace hp
