/*
 * Runs rigid bodies and colliders on a Bullet dynamics world, behind integer ids that index two
 * vectors of slots. Solid colliders on a body become children of its compound shape, while static
 * colliders and triggers get Bullet objects of their own. A step turns summed forces, gravity and
 * drag into velocities, lets Bullet solve and move, then feeds the touching points to the contact
 * tracker, whose events callers read afterwards. Changes to shapes, layers or flags take the
 * objects out of Bullet's world and put them back, so the order of removing, changing and
 * inserting matters throughout.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletPool.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace hp {

using namespace bullet;

namespace {

// Bullet multiplies the two frictions of a contact; this makes every pair meet at 0.6.
const btScalar kFriction = std::sqrt(btScalar(0.6));
// Floor for masses in use: it keeps the division by mass finite, and Bullet treats a mass of 0 as
// immovable.
constexpr float kMinMass = 1e-7f;

// Layers index the collision matrix and are shift counts into 32-bit masks, so a value outside the
// range must be stopped before it is stored.
void checkLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::invalid_argument("physics: collider layer " + std::to_string(layer) + " is outside 0..31");
}

// What a Bullet object stands for: a body's compound of solid colliders (collider ==
// kNoCollider) or one collider with an object of its own (static colliders, triggers).
struct ObjectTag {
    BodyId body = kNoBody;
    ColliderId collider = kNoCollider;
};

// Held by pointer in the vector, so the address of tag, which Bullet keeps as the object's user
// pointer, survives the vector's growth.
struct ColliderSlot {
    ColliderDesc desc;
    BodyId body = kNoBody;
    btTransform local; // relative to the body, or to the static pose
    btTransform staticPose = btTransform::getIdentity();
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static colliders and triggers on bodies
    ObjectTag tag;
    // Stays false for a solid collider on a body: it has no object, and the body's own stands for
    // it.
    bool inWorld = false;
};

struct BodySlot {
    BodySettings settings;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    ObjectTag tag;
    std::vector<ColliderId> colliders; // every collider on the body, in creation order
    std::vector<ColliderId> children;  // compound child index -> collider
    std::uint32_t layerMask = 0;       // layers of the solid children
    glm::vec3 force{0.0f};             // world, N, summed until the next step
    glm::vec3 torque{0.0f};            // world, N m
    glm::vec3 impactVelocity{0.0f};    // before the solver: what contacts report as their speed
    // The caller's wish, where inWorld is what Bullet holds at the moment; insert and remove
    // compare the two, so calling either twice does no harm.
    bool enabled = true;
    bool inWorld = false;
};

} // namespace

struct PhysicsWorld::Impl {
    // Bullet asks this about pairs whose bounds overlap, in place of its built-in group and mask
    // test.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->mayMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Each of these objects is handed to a later one by address, so they are declared in order of
    // use and destroyed in reverse, the world before what it points to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Row a, bit b says whether layers a and b meet. setLayersCollide writes both halves, so a
    // lookup may start from either layer.
    std::uint32_t collides[kLayerCount];
    // Ids are never reused, so a stale handle can only miss, never hit someone else.
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    ContactTracker contacts;

    Impl() {
        std::fill(std::begin(collides), std::end(collides), 0xffffffffu);
        world.setGravity(btVector3(0, 0, 0)); // gravity is ours, applied with the drag rule
        // Solid static colliders sleep and have their bounds refreshed only when moved
        // (setStaticPose), not every step: a harbour has far more of them than moving bodies.
        world.setForceUpdateAllAabbs(false);
        // Needed before the first object is added, because the filter reads the slots through this
        // pointer.
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }

    // The slots are declared after the world and so die before it; objects left in would be
    // dangling when Bullet's world cleans up. Walking backwards suits a removal that moves the
    // last object into the gap.
    ~Impl() {
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = objects.size() - 1; i >= 0; --i)
            world.removeCollisionObject(objects[i]);
    }

    // kNoBody lies past the end of the vector, so it gives null just as a destroyed body does.
    // Callers use that null to recognise static colliders.
    BodySlot* body(BodyId id) const { return id < bodies.size() ? bodies[id].get() : nullptr; }
    ColliderSlot* collider(ColliderId id) const {
        return id < colliders.size() ? colliders[id].get() : nullptr;
    }

    // False for kNoBody too, which puts static objects and kinematic bodies on the same footing in
    // the pair filter.
    bool dynamicBody(BodyId id) const {
        const BodySlot* b = body(id);
        return b && !b->settings.isKinematic;
    }

    // Broad phase: a pair needs a body on one side (a dynamic one unless a trigger is
    // involved), two different bodies, and layers that meet.
    bool mayMeet(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
        const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
        // Static objects all carry kNoBody, so this test also keeps them from pairing with each
        // other, triggers included.
        if (!t0 || !t1 || t0->body == t1->body) return false;
        const bool trig0 = t0->collider != kNoCollider && colliders[t0->collider]->desc.isTrigger;
        const bool trig1 = t1->collider != kNoCollider && colliders[t1->collider]->desc.isTrigger;
        // A kinematic platform and a static wall stop here; a kinematic platform and a static
        // trigger go on to the layer test.
        if (!trig0 && !trig1 && !dynamicBody(t0->body) && !dynamicBody(t1->body)) return false;
        const std::uint32_t m0 = maskOf(*t0), m1 = maskOf(*t1);
        // With layers 1 and 3 on the first side, m0 is 0b1010 and rows 1 and 3 are tried against
        // m1. One match admits the whole compound; gatherContacts later sorts out the children
        // that should not have met.
        for (int l = 0; l < kLayerCount; ++l)
            if ((m0 >> l & 1u) && (collides[l] & m1)) return true;
        return false;
    }

    // A body with no enabled solid collider has an empty mask, so its own object meets nothing,
    // though its triggers still can.
    std::uint32_t maskOf(const ObjectTag& t) const {
        if (t.collider != kNoCollider) return 1u << colliders[t.collider]->desc.layer;
        return bodies[t.body]->layerMask;
    }

    // Solid colliders on a body collide through the compound and must not have an object as well,
    // or each touch would count twice.
    bool ownsObject(const ColliderSlot& c) const { return c.body == kNoBody || c.desc.isTrigger; }

    // --- Bodies -----------------------------------------------------------------------------
    void applyMass(BodySlot& b) {
        // Brings flags, mass, inertia and locks in line with the settings. The inertia comes from
        // the current collision shape, so a new shape has to be set before this is called.
        btRigidBody& rb = *b.rigid;
        const BodySettings& s = b.settings;
        if (s.isKinematic) {
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass means zero inverse mass and inertia, so contacts cannot push a kinematic
            // body. The position locks are lifted with it, as they only concern dynamic bodies.
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setLinearFactor(btVector3(1, 1, 1));
        } else {
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            const float m = std::max(s.mass, kMinMass);
            // A solid cube of side 1 has m * (1 + 1) / 12 = m / 6 about each axis. An empty
            // compound has no extent to derive an inertia from, hence this start value.
            btVector3 inertia(m / 6, m / 6, m / 6); // a unit cube when there is nothing to go by
            if (!b.children.empty()) rb.getCollisionShape()->calculateLocalInertia(m, inertia);
            rb.setMassProps(m, inertia);
            // Rotation locks are about the body's own axes: no inverse inertia there, so neither
            // torques nor contacts can turn it that way.
            btVector3 inv = rb.getInvInertiaDiagLocal();
            // setMassProps has just written all three axes again, so an axis unlocked since the
            // last call gets its inertia back.
            for (int i = 0; i < 3; ++i)
                if (s.lockRotation[i]) inv[i] = 0;
            rb.setInvInertiaDiagLocal(inv);
            rb.setLinearFactor(
                btVector3(s.lockPosition.x ? 0 : 1, s.lockPosition.y ? 0 : 1, s.lockPosition.z ? 0 : 1));
        }
        // The world-space tensor is derived from the local diagonal and the orientation; integrate
        // multiplies torque by it, so it must follow each change above.
        rb.updateInertiaTensor();
    }

    void insert(BodySlot& b) {
        if (b.inWorld || !b.enabled) return;
        world.addRigidBody(b.rigid.get());
        // Has to come after the body is added: Bullet puts a body of mass 0, as kinematic ones are
        // here, to sleep when adding it.
        b.rigid->forceActivationState(DISABLE_DEACTIVATION); // sleeping bodies would freeze their contacts
        b.inWorld = true;
        // Only triggers have an object to add here; the solid colliders came in with the body's
        // shape.
        for (ColliderId id : b.colliders)
            insert(*colliders[id]);
    }

    // Undoes insert, triggers first. It has to run before the slot is freed, as Bullet holds plain
    // pointers to the objects.
    void remove(BodySlot& b) {
        for (ColliderId id : b.colliders)
            remove(*colliders[id]);
        if (b.inWorld) world.removeRigidBody(b.rigid.get());
        b.inWorld = false;
    }

    // Re-adding drops Bullet's cached pairs and manifolds, so changed flags, layers or
    // compound children are filtered and collided afresh.
    void reinsert(BodySlot& b) {
        remove(b);
        insert(b);
    }

    // Derives shape, child list and layer mask from the body's colliders, so it must run whenever
    // one is added, removed, switched, or changes layer or kind.
    void rebuildCompound(BodySlot& b) {
        btCompoundShape& shape = *b.compound;
        while (shape.getNumChildShapes() > 0)
            shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
        b.children.clear();
        b.layerMask = 0;
        for (ColliderId id : b.colliders) {
            const ColliderSlot& c = *colliders[id];
            if (!c.desc.enabled || c.desc.isTrigger) continue;
            // The shape and children grow in the same step, so a child index reported by Bullet is
            // also an index into children; colliderAt relies on that.
            shape.addChildShape(c.local, c.shape.get());
            b.children.push_back(id);
            b.layerMask |= 1u << c.desc.layer;
        }
        // Adding a child only widens the stored bounds and removing one by index leaves them
        // alone, so without this a compound that lost a collider would keep its old reach.
        shape.recalculateLocalAabb();
        // A lone collider at the body's origin is used as it is: Bullet then needs no compound
        // bookkeeping, which would allocate each time the body meets something new.
        const bool lone = b.children.size() == 1 && isIdentity(colliders[b.children[0]]->local);
        b.rigid->setCollisionShape(lone ? colliders[b.children[0]]->shape.get() : b.compound.get());
        applyMass(b);
        // Comes last, when shape, mass and layer mask are final, because the pair filter reads
        // them as the body goes back in.
        if (b.inWorld) reinsert(b);
    }

    // Applies force, torque and gravity first, then drag, then the locks, then the spin limit.
    // Bullet is given finished velocities and adds neither gravity nor damping of its own.
    void integrate(BodySlot& b, float dt) {
        btRigidBody& rb = *b.rigid;
        const BodySettings& s = b.settings;
        btVector3 v = rb.getLinearVelocity();
        btVector3 w = rb.getAngularVelocity();
        // A force of 10 N on 2 kg over 0.02 s adds 10 * 0.02 / 2 = 0.1 m/s.
        v += toBt(b.force) * (dt / std::max(s.mass, kMinMass));
        w += rb.getInvInertiaTensorWorld() * toBt(b.torque) * dt;
        if (s.useGravity) v += toBt(gravity) * dt;
        // With dt = 0.02, a drag of 5 keeps 0.9 of the speed and a drag of 50 or more stops the
        // body; the max keeps a larger one from reversing it. Since gravity is already in v, a
        // fall at 9.81 with drag 1 settles near 9.61 m/s.
        v *= std::max(0.0f, 1.0f - s.drag * dt);
        w *= std::max(0.0f, 1.0f - s.angularDrag * dt);
        for (int i = 0; i < 3; ++i)
            if (s.lockPosition[i]) v[i] = 0;
        if (glm::any(s.lockRotation)) {
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            // Rotation locks follow the body's axes while w is in world axes. The transpose of a
            // rotation is its inverse, so this turns w into body axes, and the last line turns it
            // back.
            btVector3 local = r.transpose() * w;
            for (int i = 0; i < 3; ++i)
                if (s.lockRotation[i]) local[i] = 0;
            w = r * local;
        }
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(clampSpin(w, s.maxAngularVelocity));
    }

    // Shortens the vector but keeps its axis: length 14 with a limit of 7 is halved. The test for
    // len > 0 avoids dividing by zero when the limit is negative.
    static btVector3 clampSpin(const btVector3& w, float limit) {
        const btScalar len = w.length();
        return len > limit && len > 0 ? w * (limit / len) : w;
    }

    // Triggers are separate objects that Bullet does not attach to the body, so they are carried
    // along by hand. Solid colliders have no object and are skipped.
    void syncTriggers(const BodySlot& b) {
        const btTransform& t = b.rigid->getWorldTransform();
        for (ColliderId id : b.colliders) {
            ColliderSlot& c = *colliders[id];
            if (c.object) c.object->setWorldTransform(t * c.local);
        }
    }

    // --- Colliders --------------------------------------------------------------------------
    void insert(ColliderSlot& c) {
        const BodySlot* b = body(c.body);
        // A solid collider on a body has no object and falls out here; a trigger also waits for
        // its body to be enabled.
        const bool wanted = c.object && c.desc.enabled && (!b || b->enabled);
        if (wanted && !c.inWorld) {
            // Solid statics sleep (bounds refreshed by setStaticPose only); static triggers stay
            // awake, since a sleeping trigger reports its edges one step differently.
            const bool sleeps = !b && !c.desc.isTrigger;
            if (sleeps) c.object->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(c.object.get());
            if (sleeps) world.updateSingleAabb(c.object.get());
            c.inWorld = true;
        }
    }

    void remove(ColliderSlot& c) {
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    // Gives the collider its own Bullet object when it needs one (static or trigger).
    void makeObject(ColliderSlot& c) {
        // The object may be destroyed or constructed afresh below, so Bullet must let go of it
        // first. Callers put it back with insert.
        remove(c);
        if (!ownsObject(c)) {
            c.object.reset();
            return;
        }
        // Made again in place, exactly as a new one: switching a collider off and on allocates
        // nothing.
        if (c.object) {
            c.object->~btCollisionObject();
            new (c.object.get()) btCollisionObject();
        } else {
            c.object = std::make_unique<btCollisionObject>();
        }
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c.tag);
        c.object->setFriction(kFriction);
        // Bullet still records contact points for such an object but the solver leaves them alone.
        // The flag is added to the existing ones so that the object stays static to Bullet.
        if (c.desc.isTrigger)
            c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (const BodySlot* b = body(c.body))
            c.object->setWorldTransform(b->rigid->getWorldTransform() * c.local);
        else
            c.object->setWorldTransform(c.staticPose * c.local);
    }

    // The collider's flags changed: rebuild what holds it and put it back.
    void refresh(ColliderSlot& c) {
        // A collider switched off is dropped from the tracker before its object changes.
        // Rebuilding the compound may already reinsert the body with its triggers, in which case
        // the last insert finds the object in place and does nothing.
        if (!c.desc.enabled) contacts.dropCollider(c.tag.collider);
        makeObject(c);
        if (BodySlot* b = body(c.body)) rebuildCompound(*b);
        insert(c);
    }

    ColliderId add(const ColliderDesc& desc, BodyId owner, const btTransform& staticPose) {
        // The layer is checked and the shape built before the slot is stored, so an exception from
        // either leaves no half-made collider and uses up no id.
        checkLayer(desc.layer);
        auto c = std::make_unique<ColliderSlot>();
        c->desc = desc;
        c->body = owner;
        c->staticPose = staticPose;
        c->shape = buildShape(desc);
        c->local = btTransform(toBt(desc.rotation), toBt(desc.center));
        const auto id = static_cast<ColliderId>(colliders.size());
        c->tag = ObjectTag{owner, id};
        // The slot itself stays where it is when its pointer moves into the vector, so this
        // reference outlives c, which is empty after the move.
        ColliderSlot& ref = *c;
        colliders.push_back(std::move(c));
        makeObject(ref);
        // rebuildCompound looks the collider up by id, so the slot must already be in the vector.
        if (BodySlot* b = body(owner)) {
            b->colliders.push_back(id);
            rebuildCompound(*b);
        }
        insert(ref);
        return id;
    }

    // The slot is freed last: until the compound is rebuilt, the body may still be using this
    // collider's shape directly.
    void erase(ColliderId id) {
        ColliderSlot* c = collider(id);
        if (!c) return;
        contacts.dropCollider(id);
        remove(*c);
        if (BodySlot* b = body(c->body)) {
            b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), id));
            rebuildCompound(*b);
        }
        colliders[id].reset();
    }

    // Which collider of a Bullet object a contact point belongs to (compound child index).
    ColliderId colliderAt(const btCollisionObject* o, int index) const {
        const auto* t = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!t) return kNoCollider;
        if (t->collider != kNoCollider) return t->collider;
        const BodySlot& b = *bodies[t->body];
        // For a compound, the index Bullet stores with a contact point is the child's.
        if (index >= 0 && static_cast<std::size_t>(index) < b.children.size()) return b.children[index];
        // A lone collider is used without the compound, so the index need not name a child; with
        // one child there is no doubt which is meant.
        return b.children.size() == 1 ? b.children[0] : kNoCollider;
    }

    // Expects a live id. Static colliders have no body and report zero velocity; a body reports
    // its speed before the solver, so one that lands at 5 m/s does not appear to be at rest.
    ContactTracker::Side side(ColliderId id) const {
        const ColliderSlot& c = *colliders[id];
        ContactTracker::Side s{id, c.body, c.desc.userData, glm::vec3(0.0f)};
        if (const BodySlot* b = body(c.body)) s.velocity = b->impactVelocity;
        return s;
    }

    void gatherContacts() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                // Overlapping, or stopped by the solver just short of it (Bullet acts on near
                // points too, and the impact would otherwise be reported a step late, at rest).
                if (p.getDistance() > 0 && p.getAppliedImpulse() <= 0) continue;
                // A point that cannot be traced to a collider on both sides is passed over, which
                // also keeps the lookups below within the vector.
                const ColliderId c0 = colliderAt(m->getBody0(), p.m_index0);
                const ColliderId c1 = colliderAt(m->getBody1(), p.m_index1);
                if (c0 == kNoCollider || c1 == kNoCollider) continue;
                const ColliderDesc& d0 = colliders[c0]->desc;
                const ColliderDesc& d1 = colliders[c1]->desc;
                if (!(collides[d0.layer] >> d1.layer & 1u))
                    continue; // a compound child on a layer the other side ignores
                ContactPoint cp;
                // Halfway between the two surfaces: heights 0 and -0.02 give -0.01. The separation
                // is negative while they overlap.
                cp.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
                cp.normal = toGlm(p.m_normalWorldOnB);
                cp.separation = p.getDistance();
                // Body 0's side goes first to match the normal, which points from body 1 toward
                // body 0.
                contacts.addPoint(side(c0), side(c1), d0.isTrigger || d1.isTrigger, cp);
            }
        }
    }

    void step(float dt) {
        // Points are added to the tracker only between beginStep and endStep.
        contacts.beginStep();
        for (auto& bp : bodies) {
            if (!bp || !bp->inWorld) continue;
            if (!bp->settings.isKinematic) integrate(*bp, dt);
            // Cleared for kinematic bodies too, so that force added to one is not stored up and
            // released when it turns dynamic.
            bp->force = bp->torque = glm::vec3(0.0f);
            bp->impactVelocity = toGlm(bp->rigid->getLinearVelocity());
            // Bullet looks for contacts before it moves the bodies, so triggers belong at the pose
            // their body has at the start of the step.
            syncTriggers(*bp);
        }
        // One Bullet step of exactly dt: its default would cut our step into 1/60 s pieces.
        world.stepSimulation(dt, 1, dt);
        // The solver can add spin after integrate has limited it, so the limit is applied again to
        // the result.
        for (auto& bp : bodies) {
            if (bp && bp->inWorld && !bp->settings.isKinematic)
                bp->rigid->setAngularVelocity(
                    clampSpin(bp->rigid->getAngularVelocity(), bp->settings.maxAngularVelocity));
        }
        gatherContacts();
        contacts.endStep();
    }
};

// --- PhysicsWorld ---------------------------------------------------------------------------

namespace {
// settings() returns a reference, so an unknown id needs an object that outlives the call.
const BodySettings kNoSettings{};
}

// The pool goes in before the world's first Bullet object.
PhysicsWorld::PhysicsWorld() : impl_((BulletPool::install(), std::make_unique<Impl>())) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
PhysicsWorld::~PhysicsWorld() = default;

// A zero, negative or NaN dt does nothing: summed forces are kept and the tracker starts no new
// step.
void PhysicsWorld::step(float dt) {
    if (dt > 0) impl_->step(dt);
}

// Read by integrate at the next step. No body has to be woken, since bodies in the world never
// sleep.
void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->gravity = g;
}
glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Reinserting the bodies is enough, as the filter never lets two static objects form a pair.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    checkLayer(a);
    checkLayer(b);
    auto set = [&](int x, int y) {
        // Shifts bind tighter than | and &. For layers 2 and 5, the two calls change bit 5 of row
        // 2 and bit 2 of row 5.
        impl_->collides[x] = collide ? impl_->collides[x] | 1u << y : impl_->collides[x] & ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Existing broad-phase pairs were admitted under the old matrix.
    for (auto& b : impl_->bodies)
        if (b && b->inWorld) impl_->reinsert(*b);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    checkLayer(a);
    checkLayer(b);
    return impl_->collides[a] >> b & 1u;
}

BodyId PhysicsWorld::createBody(const BodySettings& settings, const glm::vec3& position,
                                const glm::quat& rotation) {
    auto b = std::make_unique<BodySlot>();
    b->settings = settings;
    b->compound = std::make_unique<btCompoundShape>(false);
    // The mass of 1 is a placeholder that applyMass replaces. Without a motion state, poses are
    // read and written directly on the body.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    info.m_startWorldTransform = pose(position, rotation);
    info.m_linearDamping = 0; // drag is ours: Bullet's rule cannot express drags above 1
    info.m_angularDamping = 0;
    info.m_friction = kFriction;
    b->rigid = std::make_unique<btRigidBody>(info);
    b->rigid->setFlags(BT_DISABLE_WORLD_GRAVITY); // also no gyroscopic term: the step rule has none
    b->rigid->setGravity(btVector3(0, 0, 0));
    const auto id = static_cast<BodyId>(impl_->bodies.size());
    b->tag = ObjectTag{id, kNoCollider};
    b->rigid->setUserPointer(&b->tag);
    // Runs before insert because Bullet files a body as static or moving, by its flags, when it is
    // added.
    impl_->applyMass(*b);
    impl_->bodies.push_back(std::move(b));
    impl_->insert(*impl_->bodies.back());
    return id;
}

// Takes the body's colliders with it, so their ids go stale as well. Bullet lets go of all objects
// before the first slot is freed.
void PhysicsWorld::destroyBody(BodyId id) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    impl_->remove(*b);
    // Clears the slots directly: erase would rebuild the compound for each collider and shorten
    // the list being walked.
    for (ColliderId c : b->colliders) {
        impl_->contacts.dropCollider(c);
        impl_->colliders[c].reset();
    }
    impl_->bodies[id].reset();
}

bool PhysicsWorld::isBody(BodyId id) const {
    return impl_->body(id) != nullptr;
}

// Disabling keeps the slot and the Bullet body, with its pose and velocities, so enabling takes up
// from there under the same id.
void PhysicsWorld::setBodyEnabled(BodyId id, bool enabled) {
    BodySlot* b = impl_->body(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled) {
        impl_->insert(*b);
        return;
    }
    for (ColliderId c : b->colliders)
        impl_->contacts.dropCollider(c);
    impl_->remove(*b);
}

bool PhysicsWorld::bodyEnabled(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b && b->enabled;
}

// The reference to a live body's settings holds until that body is destroyed.
const BodySettings& PhysicsWorld::settings(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? b->settings : kNoSettings;
}

// Stores the mass as given; the floor is applied where it is used, so settings() can return a
// smaller value than the simulation works with.
void PhysicsWorld::setMass(BodyId id, float mass) {
    if (BodySlot* b = impl_->body(id)) {
        b->settings.mass = mass;
        impl_->applyMass(*b);
    }
}

// Drag, angular drag and the gravity switch are read afresh by integrate, so storing them is
// enough and Bullet need not be told.
void PhysicsWorld::setDrag(BodyId id, float drag) {
    if (BodySlot* b = impl_->body(id)) b->settings.drag = drag;
}

void PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) {
    if (BodySlot* b = impl_->body(id)) b->settings.angularDrag = angularDrag;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    if (BodySlot* b = impl_->body(id)) b->settings.useGravity = useGravity;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodySlot* b = impl_->body(id);
    if (!b || b->settings.isKinematic == kinematic) return;
    b->settings.isKinematic = kinematic;
    // Bullet sorts bodies into static and moving lists when they are added.
    const bool was = b->inWorld;
    impl_->remove(*b);
    impl_->applyMass(*b);
    // Equal poses make the first kinematic step see no motion, instead of a velocity from wherever
    // the interpolated pose was left.
    if (kinematic) b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
    if (was) impl_->insert(*b);
}

// A body already spinning faster is slowed at its next step, not here.
void PhysicsWorld::setMaxAngularVelocity(BodyId id, float radPerSecond) {
    if (BodySlot* b = impl_->body(id)) b->settings.maxAngularVelocity = radPerSecond;
}

// The locks work in two places: applyMass stops the solver from pushing along or around a locked
// axis, and integrate clears the velocity already there.
void PhysicsWorld::setLocks(BodyId id, const glm::bvec3& position, const glm::bvec3& rotation) {
    if (BodySlot* b = impl_->body(id)) {
        b->settings.lockPosition = position;
        b->settings.lockRotation = rotation;
        impl_->applyMass(*b);
    }
}

// Forces last for one step, so a steady push has to be added before each one.
void PhysicsWorld::addForce(BodyId id, const glm::vec3& worldForce) {
    if (BodySlot* b = impl_->body(id)) b->force += worldForce;
}

// Turned to world axes with the rotation at the time of the call; a later teleport before the step
// does not turn the force with it.
void PhysicsWorld::addRelativeForce(BodyId id, const glm::vec3& localForce) {
    if (BodySlot* b = impl_->body(id)) b->force += rotation(id) * localForce;
}

void PhysicsWorld::addTorque(BodyId id, const glm::vec3& worldTorque) {
    if (BodySlot* b = impl_->body(id)) b->torque += worldTorque;
}

void PhysicsWorld::addRelativeTorque(BodyId id, const glm::vec3& localTorque) {
    if (BodySlot* b = impl_->body(id)) b->torque += rotation(id) * localTorque;
}

void PhysicsWorld::addForceAtPosition(BodyId id, const glm::vec3& worldForce, const glm::vec3& worldPoint) {
    if (BodySlot* b = impl_->body(id)) {
        b->force += worldForce;
        // The lever arm runs from the body's origin, which Bullet takes as the centre of mass: 10
        // N along z at 1 m along x gives a torque of (0, -10, 0).
        b->torque += glm::cross(worldPoint - toGlm(b->rigid->getWorldTransform().getOrigin()), worldForce);
    }
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? toGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

// Takes effect at once and regardless of mass; a component along a locked axis lasts only until
// the next step's integrate.
void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& v) {
    if (BodySlot* b = impl_->body(id)) b->rigid->setLinearVelocity(toBt(v));
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? toGlm(b->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& w) {
    if (BodySlot* b = impl_->body(id))
        b->rigid->setAngularVelocity(Impl::clampSpin(toBt(w), b->settings.maxAngularVelocity));
}

glm::vec3 PhysicsWorld::pointVelocity(BodyId id, const glm::vec3& worldPoint) const {
    const BodySlot* b = impl_->body(id);
    if (!b) return glm::vec3(0.0f);
    const btRigidBody& rb = *b->rigid;
    // Linear velocity plus spin crossed with the arm: a spin of (0, 2, 0) at (3, 0, 0) from the
    // origin adds (0, 0, -6).
    return toGlm(rb.getVelocityInLocalPoint(toBt(worldPoint) - rb.getWorldTransform().getOrigin()));
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? toGlm(b->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? toGlm(b->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Keeps the velocities. A disabled body can be moved as well; it has no bounds in the broad phase
// to refresh.
void PhysicsWorld::teleport(BodyId id, const glm::vec3& p, const glm::quat& q) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    // Both poses alike: a kinematic body then sees no motion and pushes nothing.
    const btTransform t = pose(p, q);
    b->rigid->setWorldTransform(t);
    b->rigid->setInterpolationWorldTransform(t);
    b->rigid->updateInertiaTensor();
    impl_->syncTriggers(*b);
    if (b->inWorld) impl_->world.updateSingleAabb(b->rigid.get());
}

// Moving 0.1 m before a step of 0.02 s makes the body push others at 5 m/s. Its triggers follow
// when step calls syncTriggers.
void PhysicsWorld::moveKinematic(BodyId id, const glm::vec3& p, const glm::quat& q) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    if (!b->settings.isKinematic) {
        teleport(id, p, q);
        return;
    }
    // Bullet turns the gap between the last pose and this one into the body's velocity.
    b->rigid->setWorldTransform(pose(p, q));
    b->rigid->updateInertiaTensor();
}

// Throws on an unknown body, unlike the setters, which ignore one: there would be no id to return.
// The identity pose is unused, since the body supplies the pose.
ColliderId PhysicsWorld::addCollider(BodyId id, const ColliderDesc& desc) {
    if (!impl_->body(id))
        throw std::invalid_argument("physics: collider added to unknown body " + std::to_string(id));
    return impl_->add(desc, id, btTransform::getIdentity());
}

ColliderId PhysicsWorld::addStaticCollider(const ColliderDesc& desc, const glm::vec3& p, const glm::quat& q) {
    return impl_->add(desc, kNoBody, pose(p, q));
}

void PhysicsWorld::removeCollider(ColliderId id) {
    impl_->erase(id);
}

bool PhysicsWorld::isCollider(ColliderId id) const {
    return impl_->collider(id) != nullptr;
}

// The slot and id survive being switched off. The early return matters because refresh reinserts
// the whole body.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* c = impl_->collider(id);
    if (!c || c->desc.enabled == enabled) return;
    c->desc.enabled = enabled;
    impl_->refresh(*c);
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->desc.enabled;
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    ColliderSlot* c = impl_->collider(id);
    if (!c || c->desc.isTrigger == trigger) return;
    impl_->contacts.dropCollider(id); // its pairs change kind: end them as the old kind
    c->desc.isTrigger = trigger;
    impl_->refresh(*c);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->desc.isTrigger;
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    checkLayer(layer);
    ColliderSlot* c = impl_->collider(id);
    if (!c || c->desc.layer == layer) return;
    // Set before refresh, which computes the body's layer mask from it and files the pairs again
    // under the new layer.
    c->desc.layer = layer;
    impl_->remove(*c);
    impl_->refresh(*c);
}

// Copied into each contact by side(), so points gathered from the next step on carry the new
// value.
void PhysicsWorld::setUserData(ColliderId id, void* userData) {
    if (ColliderSlot* c = impl_->collider(id)) c->desc.userData = userData;
}

void* PhysicsWorld::userData(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c ? c->desc.userData : nullptr;
}

BodyId PhysicsWorld::bodyOf(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c ? c->body : kNoBody;
}

// Ignores colliders on a body, whose place follows from the body. A static collider has an object
// of its own even while disabled, so the pointer below is not null.
void PhysicsWorld::setStaticPose(ColliderId id, const glm::vec3& p, const glm::quat& q) {
    ColliderSlot* c = impl_->collider(id);
    if (!c || c->body != kNoBody) return;
    c->staticPose = pose(p, q);
    c->object->setWorldTransform(c->staticPose * c->local);
    // Solid static colliders sleep, and Bullet's step does not refresh the bounds of sleeping
    // objects, so a moved one would still be looked for at its old place.
    if (c->inWorld) impl_->world.updateSingleAabb(c->object.get());
}

std::span<const ContactEvent> PhysicsWorld::triggerEvents() const {
    return impl_->contacts.triggerEvents();
}
std::span<const ContactEvent> PhysicsWorld::collisionEvents() const {
    return impl_->contacts.collisionEvents();
}
std::span<const ContactPoint> PhysicsWorld::contactPoints(const ContactEvent& event) const {
    return impl_->contacts.points(event);
}
// PhysicsSystem reads the pending exits right after removing a collider, to tell the other side
// while the component still exists.
std::span<const ContactEvent> PhysicsWorld::pendingTriggerExits() const {
    return impl_->contacts.pendingTriggerExits();
}
std::span<const ContactEvent> PhysicsWorld::pendingCollisionExits() const {
    return impl_->contacts.pendingCollisionExits();
}

} // namespace hp
