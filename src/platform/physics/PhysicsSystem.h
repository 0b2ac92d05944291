#pragma once
// The scene's physics as an engine subsystem: keeps Rigidbody and collider components and the
// PhysicsWorld in step, and hands contacts to the components of the objects involved.
//
// Each fixed step: kinematic bodies are moved to their transforms, dynamic bodies whose
// transform was set by game code are teleported there, moved static colliders follow; then the
// world steps; dynamic bodies write their pose to their transforms; then trigger enter/stay/exit
// and collision enter/stay/exit go to every component (disabled ones too) of each collider's
// object, and of its body's object when that is another one, in the world's order.
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Subsystem.h"

#include <vector>

namespace hp {

class Collider;
class Component;
class Engine;
class Rigidbody;

class PhysicsSystem : public Subsystem {
  public:
    PhysicsSystem() = default;
    /// Components outliving the system (an engine torn down after it) are let go quietly.
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return world_; }

    /// The engine's physics, or nullptr (logged once) when none was added.
    static PhysicsSystem* of(Engine& engine);

    void fixedStep(float dt) override;
    int order() const override { return -100; } // before tweens of bodies

    // Called by the components' lifecycle.
    void bodyEnabled(Rigidbody& body);
    void bodyDisabled(Rigidbody& body);
    void bodyDestroyed(Rigidbody& body);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderDestroyed(Collider& collider);
    /// Builds the collider's shape again (size, centre or owner changed).
    void rebuild(Collider& collider);

  private:
    void build(Collider& collider);
    void buildOrThrow(Collider& collider);
    void syncBeforeStep();
    void syncAfterStep();
    void dispatch();
    void tellGoneNow(Collider& gone);
    template <class F> void deliverToOwners(Collider& self, F&& call);
    void deliverTrigger(ContactPhase phase, Collider& self, Collider& other);
    void deliverCollision(ContactPhase phase, Collider& self, Collider& other, const ContactEvent& e,
                          bool sideA);

    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<ContactPoint> flipped_; // the points as seen from side b
};

/// Adds Rigidbody and the collider classes to the scene loader's registry.
void registerPhysicsClasses();

} // namespace hp
