#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace hp {

namespace {

// Colliders are named to the world by their handle, so an event about a collider that has
// since been destroyed resolves to nothing instead of to freed memory.
#if UINTPTR_MAX > 0xffffffffu
void* pack(Handle h) {
    return reinterpret_cast<void*>((std::uintptr_t(h.generation) << 32) | std::uintptr_t(h.index));
}
Collider* unpack(void* p) {
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    return typeCast<Collider>(Object::resolve(Handle{std::uint32_t(v), std::uint32_t(v >> 32)}));
}
#else
// A 32-bit pointer (wasm) cannot hold a handle: it holds a place in a list of every handle
// given out, never reused, so a stale event still finds its own (dead) handle.
std::vector<Handle>& packedHandles() {
    static std::vector<Handle> handles;
    return handles;
}
void* pack(Handle h) {
    packedHandles().push_back(h);
    return reinterpret_cast<void*>(packedHandles().size());
}
Collider* unpack(void* p) {
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    if (v == 0 || v > packedHandles().size()) return nullptr;
    return dynamic_cast<Collider*>(Object::resolve(packedHandles()[v - 1]));
}
#endif

template <class F> void forEachComponent(GameObject& go, F&& f) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < go.components().size(); ++i)
        f(*go.components()[i]);
}

} // namespace

PhysicsSystem::~PhysicsSystem() {
    for (Rigidbody* rb : bodies_) {
        rb->system_ = nullptr;
        rb->body_ = kNoBody;
    }
    for (Collider* c : colliders_) {
        c->system_ = nullptr;
        c->id_ = kNoCollider;
    }
}

PhysicsSystem* PhysicsSystem::of(Engine& engine) {
    PhysicsSystem* s = engine.subsystem<PhysicsSystem>();
    if (!s) engine.logOnce("physics: no physics subsystem in the engine; bodies and colliders do nothing");
    return s;
}

void PhysicsSystem::fixedStep(float dt) {
    syncBeforeStep();
    world_.step(dt);
    syncAfterStep();
    dispatch();
}

// --- Bodies ---------------------------------------------------------------------------------

void PhysicsSystem::bodyEnabled(Rigidbody& rb) {
    const glm::vec3 p = rb.transform().position();
    const glm::quat q = rb.transform().rotation();
    rb.writtenPosition_ = p;
    rb.writtenRotation_ = q;
    if (rb.body_ != kNoBody) {
        world_.teleport(rb.body_, p, q);
        world_.setBodyEnabled(rb.body_, true);
        return;
    }
    rb.pushed_ = rb.settings();
    rb.body_ = world_.createBody(rb.pushed_, p, q);
    bodies_.push_back(&rb);
    // Colliders built before their body existed were static until now.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.body_ != rb.body_ && c.attachedRigidbody() == &rb) rebuild(c);
    }
}

void PhysicsSystem::bodyDisabled(Rigidbody& rb) {
    if (rb.body_ != kNoBody) world_.setBodyEnabled(rb.body_, false);
}

void PhysicsSystem::bodyDestroyed(Rigidbody& rb) {
    if (rb.body_ == kNoBody) return;
    const BodyId gone = rb.body_;
    world_.destroyBody(gone); // its colliders go with it
    rb.body_ = kNoBody;
    std::erase(bodies_, &rb);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        // Colliders that outlive their body stay on as static ones; those dying with it keep
        // their old id so that their own destruction can still find their pending exits.
        if (c.body_ == gone && !c.gameObject().destroyed()) {
            c.id_ = kNoCollider;
            build(c);
            if (!c.isActiveAndEnabled()) world_.setColliderEnabled(c.id_, false);
        }
    }
}

// --- Colliders ------------------------------------------------------------------------------

void PhysicsSystem::colliderEnabled(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    if (c.id_ != kNoCollider && world_.isCollider(c.id_)) {
        world_.setColliderEnabled(c.id_, true);
        return;
    }
    build(c);
}

void PhysicsSystem::colliderDisabled(Collider& c) {
    if (c.id_ != kNoCollider && world_.isCollider(c.id_)) world_.setColliderEnabled(c.id_, false);
}

void PhysicsSystem::colliderDestroyed(Collider& c) {
    if (c.id_ != kNoCollider) {
        if (world_.isCollider(c.id_)) world_.removeCollider(c.id_);
        tellGoneNow(c);
    }
    c.id_ = kNoCollider;
    std::erase(colliders_, &c);
}

void PhysicsSystem::rebuild(Collider& c) {
    if (c.id_ == kNoCollider) {
        // Not built: either not enabled yet (its enable will build it) or rejected before.
        if (c.isActiveAndEnabled() && std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end())
            build(c);
        return;
    }
    if (world_.isCollider(c.id_)) world_.removeCollider(c.id_);
    c.id_ = kNoCollider;
    build(c);
    if (!c.isActiveAndEnabled()) world_.setColliderEnabled(c.id_, false);
}

void PhysicsSystem::build(Collider& c) {
    try {
        buildOrThrow(c);
    } catch (const std::invalid_argument& e) {
        // Bad authored values: say which object and class, and leave the collider out.
        c.id_ = kNoCollider;
        log().error("{}: {}: {}", c.gameObject().path(), c.classInfo().name, e.what());
    }
}

void PhysicsSystem::buildOrThrow(Collider& c) {
    ColliderDesc desc;
    c.describeShape(desc);
    const Transform& t = c.transform();
    desc.scale = t.lossyScale();
    desc.isTrigger = c.isTrigger;
    desc.layer = c.layer_ = c.gameObject().layer();
    desc.userData = pack(c.handle());
    Rigidbody* rb = c.attachedRigidbody();
    if (rb && rb->body_ != kNoBody) {
        // Placed relative to the body, which may sit on an object above this one.
        const glm::quat bodyRot = rb->transform().rotation();
        const glm::quat inv = glm::inverse(bodyRot);
        desc.center = inv * (t.transformPoint(c.center) - rb->transform().position());
        desc.rotation = inv * t.rotation();
        c.body_ = rb->body_;
        c.id_ = world_.addCollider(rb->body_, desc);
        return;
    }
    desc.center = c.center * desc.scale;
    c.body_ = kNoBody;
    c.staticPosition_ = t.position();
    c.staticRotation_ = t.rotation();
    c.staticVersion_ = t.worldVersion();
    c.id_ = world_.addStaticCollider(desc, c.staticPosition_, c.staticRotation_);
}

// --- The step -------------------------------------------------------------------------------

void PhysicsSystem::syncBeforeStep() {
    for (Rigidbody* rb : bodies_) {
        if (!world_.bodyEnabled(rb->body_)) continue;
        if (rb->settings() != rb->pushed_) rb->push(); // a field was assigned directly
        const glm::vec3 p = rb->transform().position();
        const glm::quat q = rb->transform().rotation();
        if (rb->isKinematic)
            world_.moveKinematic(rb->body_, p, q);
        else if (p != rb->writtenPosition_ || q != rb->writtenRotation_)
            world_.teleport(rb->body_, p, q);
    }
    for (Collider* c : colliders_) {
        // Most colliders are scenery that never moves: one sum up its parents tells.
        const bool unmoved = c->body_ == kNoBody && c->transform().worldVersion() == c->staticVersion_;
        if (unmoved && c->gameObject().layer() == c->layer_) continue;
        if (c->id_ == kNoCollider || !world_.colliderEnabled(c->id_)) continue;
        if (const int layer = c->gameObject().layer(); layer != c->layer_) {
            c->layer_ = layer; // objects change layer by plain assignment: catch it here
            world_.setColliderLayer(c->id_, layer);
        }
        if (c->body_ != kNoBody || unmoved) continue;
        c->staticVersion_ = c->transform().worldVersion();
        const glm::vec3 p = c->transform().position();
        const glm::quat q = c->transform().rotation();
        if (p != c->staticPosition_ || q != c->staticRotation_) {
            c->staticPosition_ = p;
            c->staticRotation_ = q;
            world_.setStaticPose(c->id_, p, q);
        }
    }
}

void PhysicsSystem::syncAfterStep() {
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic || !world_.bodyEnabled(rb->body_)) continue;
        Transform& t = rb->transform();
        t.setPosition(world_.position(rb->body_));
        t.setRotation(world_.rotation(rb->body_));
        // Read back: the transform normalises and goes through its parents.
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
    }
}

void PhysicsSystem::dispatch() {
    for (const ContactEvent& e : world_.triggerEvents()) {
        Collider* a = unpack(e.userA);
        Collider* b = unpack(e.userB);
        if (!a || !b) continue; // one side was destroyed and was told at the time
        deliverTrigger(e.phase, *a, *b);
        deliverTrigger(e.phase, *b, *a);
    }
    for (const ContactEvent& e : world_.collisionEvents()) {
        Collider* a = unpack(e.userA);
        Collider* b = unpack(e.userB);
        if (!a || !b) continue;
        deliverCollision(e.phase, *a, *b, e, true);
        deliverCollision(e.phase, *b, *a, e, false);
    }
}

// A destroyed collider cannot be handed over at the next step, so the other side of each of
// its contacts hears of the exit now, while this one still exists.
void PhysicsSystem::tellGoneNow(Collider& gone) {
    const ColliderId id = gone.id_;
    for (const ContactEvent& e : world_.pendingTriggerExits()) {
        if (e.a != id && e.b != id) continue;
        if (Collider* other = unpack(e.a == id ? e.userB : e.userA); other && other != &gone)
            deliverTrigger(ContactPhase::Exit, *other, gone);
    }
    for (const ContactEvent& e : world_.pendingCollisionExits()) {
        if (e.a != id && e.b != id) continue;
        if (Collider* other = unpack(e.a == id ? e.userB : e.userA); other && other != &gone)
            deliverCollision(ContactPhase::Exit, *other, gone, e, e.b == id);
    }
}

template <class F> void PhysicsSystem::deliverToOwners(Collider& self, F&& call) {
    // The collider's own object hears it, and so does the object of the body it rides on.
    GameObject& own = self.gameObject();
    forEachComponent(own, call);
    if (Rigidbody* rb = self.body_ != kNoBody ? self.attachedRigidbody() : nullptr;
        rb && &rb->gameObject() != &own)
        forEachComponent(rb->gameObject(), call);
}

void PhysicsSystem::deliverTrigger(ContactPhase phase, Collider& self, Collider& other) {
    auto call = [&](Component& c) {
        switch (phase) {
        case ContactPhase::Enter:
            c.onTriggerEnter(other);
            break;
        case ContactPhase::Stay:
            c.onTriggerStay(other);
            break;
        case ContactPhase::Exit:
            c.onTriggerExit(other);
            break;
        }
    };
    deliverToOwners(self, call);
}

void PhysicsSystem::deliverCollision(ContactPhase phase, Collider& self, Collider& other,
                                     const ContactEvent& e, bool sideA) {
    Collision col;
    col.gameObject = &other.gameObject();
    col.collider = &other;
    col.rigidbody = other.body_ != kNoBody ? other.attachedRigidbody() : nullptr;
    col.thisCollider = &self;
    col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    const auto points = world_.contactPoints(e);
    if (sideA) {
        col.contacts = points; // the world's normals already point toward a
    } else {
        flipped_.assign(points.begin(), points.end());
        for (ContactPoint& p : flipped_)
            p.normal = -p.normal;
        col.contacts = flipped_;
    }
    auto call = [&](Component& c) {
        switch (phase) {
        case ContactPhase::Enter:
            c.onCollisionEnter(col);
            break;
        case ContactPhase::Stay:
            c.onCollisionStay(col);
            break;
        case ContactPhase::Exit:
            c.onCollisionExit(col);
            break;
        }
    };
    deliverToOwners(self, call);
}

void registerPhysicsClasses() {
    ClassRegistry::add(Rigidbody::staticClass());
    ClassRegistry::add(BoxCollider::staticClass());
    ClassRegistry::add(SphereCollider::staticClass());
    ClassRegistry::add(CapsuleCollider::staticClass());
    ClassRegistry::add(MeshCollider::staticClass());
}

} // namespace hp
