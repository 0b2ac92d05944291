#pragma once
// Turns the touching points found in each step into enter/stay/exit events by comparing the
// set of touching collider pairs with the previous step's. Knows nothing of the solver, so
// the ordering rules can be read (and tested) on their own.
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/runtime/Contact.h"

#include <cstdint>
#include <span>
#include <vector>

namespace hp {

class ContactTracker {
  public:
    /// One collider of a touching pair, as the world knows it at the end of the step.
    struct Side {
        ColliderId collider = kNoCollider;
        BodyId body = kNoBody;
        void* user = nullptr;
        glm::vec3 velocity{0.0f}; ///< of its body as the step began, m/s (zero for static colliders)
    };

    ContactTracker();

    /// Starts a step: drops the last step's events and puts the exits of removed colliders first.
    void beginStep();
    /// A touching point between x and y; the normal points from y toward x.
    void addPoint(const Side& x, const Side& y, bool trigger, const ContactPoint& point);
    /// Groups the step's points into pairs (sorted by collider ids) and emits enter/stay/exit.
    void endStep();

    /// The collider is gone or disabled: the pairs it was part of exit at the next step.
    void dropCollider(ColliderId collider);
    /// Whether the pair touched in the last step (ids in any order).
    bool touching(ColliderId x, ColliderId y) const;

    std::span<const ContactEvent> triggerEvents() const { return triggerEvents_; }
    std::span<const ContactEvent> collisionEvents() const { return collisionEvents_; }
    std::span<const ContactPoint> points(const ContactEvent& event) const;
    /// Exits already queued for the next step by dropCollider.
    std::span<const ContactEvent> pendingTriggerExits() const { return pendingTrigger_; }
    std::span<const ContactEvent> pendingCollisionExits() const { return pendingCollision_; }

  private:
    struct Raw {
        Side a, b; // a.collider < b.collider
        bool trigger;
        std::uint32_t sequence; // arrival order, keeps the sort deterministic for equal pairs
        ContactPoint point;
    };
    struct Pair {
        Side a, b;
        bool trigger;
        std::uint32_t firstPoint, pointCount;
    };
    static ContactEvent makeEvent(ContactPhase phase, const Pair& pair);
    void emit(ContactPhase phase, const Pair& pair);

    std::vector<Raw> raw_;
    std::vector<ContactPoint> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<ContactEvent> pendingTrigger_;
    std::vector<ContactEvent> pendingCollision_;
    std::vector<ContactEvent> triggerEvents_;
    std::vector<ContactEvent> collisionEvents_;
};

} // namespace hp
