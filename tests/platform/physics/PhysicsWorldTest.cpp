/*
 * Drives the physics world through its public calls and checks the motion, the contact and trigger
 * events and the rejected arguments that come out. The usual path is to create colliders and
 * bodies, queue forces or poses, call step with the same fixed time, and then read events and body
 * state before stepping again, because the event lists describe the latest step. Small builders
 * supply shapes and settings, and PhaseCount sums one pair's events over many steps. Each test
 * builds its own world, and table-driven tests build a fresh one per case, so ids, contacts and
 * queued forces do not carry over. Several checks depend on collider ids growing in creation
 * order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace hp {
namespace {

// Fifty steps make one second; the step counts and distances in the tests are worked out from
// this, so changing it shifts many of the expected numbers.
constexpr float kDt = 0.02f;
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

ColliderDesc box(glm::vec3 size, bool trigger = false) {
    ColliderDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.isTrigger = trigger;
    return d;
}

ColliderDesc sphere(float radius, bool trigger = false) {
    ColliderDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    d.isTrigger = trigger;
    return d;
}

// Leaves a body's motion undisturbed unless a test acts on it. Linear drag keeps its default, and
// the trigger test relies on that being zero when it expects 5 m/s to be unchanged after 100
// steps.
BodySettings floating() {
    BodySettings s;
    s.useGravity = false;
    s.angularDrag = 0.0f;
    return s;
}

// Counts the events naming one pair, per phase.
struct PhaseCount {
    // Totals run on across calls, so add must be called once after each step; a second call for
    // the same step would count its events twice.
    int enter = 0, stay = 0, exit = 0;
    void add(std::span<const ContactEvent> events, ColliderId x, ColliderId y) {
        for (const ContactEvent& e : events) {
            // The pair is matched in either order, because which collider is a depends on the ids
            // and the caller need not know it.
            if (!((e.a == x && e.b == y) || (e.a == y && e.b == x))) continue;
            (e.phase == ContactPhase::Enter ? enter : e.phase == ContactPhase::Stay ? stay : exit)++;
        }
    }
};

TEST(PhysicsWorld, BodyPassingThroughATriggerEntersStaysEveryStepAndExits) {
    struct Case {
        const char* name;
        bool movingIsTrigger;
        bool staticIsTrigger;
    };
    // One trigger flag on either side is enough to turn the pair into a trigger pair, so the three
    // cases expect identical results.
    const Case cases[] = {
        {"solid sphere through trigger box", false, true},
        {"trigger sphere through solid box", true, false},
        {"trigger sphere through trigger box", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        int tagVolume = 0, tagBall = 0;
        ColliderDesc volume = box({2, 2, 2}, c.staticIsTrigger);
        volume.userData = &tagVolume;
        const ColliderId vol = world.addStaticCollider(volume, {0, 0, 0}, kIdentity);
        // A second static box overlapping the volume: no body, so never an event.
        const ColliderId wall = world.addStaticCollider(box({1, 1, 1}), {0, 0, 1.2f}, kIdentity);
        // At 5 m/s the ball moves 0.1 m a step. It meets the volume when its centre reaches -1.5
        // (half size 1 plus radius 0.5) and leaves at 1.5, so 100 steps carry it well clear. The
        // wall starts at z 0.7 while the ball reaches only z 0.5, so those two do not meet.
        const BodyId body = world.createBody(floating(), {-3, 0, 0}, kIdentity);
        ColliderDesc ball = sphere(0.5f, c.movingIsTrigger);
        ball.userData = &tagBall;
        const ColliderId sph = world.addCollider(body, ball);
        world.setVelocity(body, {5, 0, 0});

        PhaseCount counts;
        int firstStep = -1, lastStep = -1;
        for (int step = 0; step < 100; ++step) {
            world.step(kDt);
            // A pair with a trigger in it must not show up in the collision list, even when the
            // other collider is solid.
            EXPECT_TRUE(world.collisionEvents().empty());
            for (const ContactEvent& e : world.triggerEvents()) {
                // The lower id is a, so a pair has one fixed order whichever collider is moving.
                EXPECT_LT(e.a, e.b);
                EXPECT_NE(e.a, wall);
                EXPECT_NE(e.b, wall);
                // The user pointer must follow its own collider into slot a, whichever of the two
                // lands there.
                EXPECT_EQ(e.userA, e.a == vol ? static_cast<void*>(&tagVolume) : &tagBall);
                EXPECT_EQ(e.bodyB == body || e.bodyA == body, true);
                if (e.phase == ContactPhase::Enter) firstStep = step;
                if (e.phase == ContactPhase::Exit) lastStep = step;
            }
            counts.add(world.triggerEvents(), vol, sph);
        }
        EXPECT_EQ(counts.enter, 1);
        EXPECT_EQ(counts.exit, 1);
        // One stay for every step strictly between enter and exit; the overlap lasts 3 m at 5 m/s.
        EXPECT_EQ(counts.stay, lastStep - firstStep - 1);
        // Thirty steps of 0.1 m make the 3 m. The tolerance is just over one step's travel, so an
        // enter or exit may fall one step early or late.
        EXPECT_NEAR((lastStep - firstStep) * kDt * 5.0f, 3.0f, 0.11f);
        EXPECT_FLOAT_EQ(world.velocity(body).x, 5.0f); // a trigger never pushes
    }
}

TEST(PhysicsWorld, FallingSphereReportsWhereAndWhichWayItTouchesTheGround) {
    // The normal points from b toward a, and a is the lower id: creation order decides the sign.
    for (bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground is a" : "sphere is a");
        PhysicsWorld world;
        // These live outside the lambdas because both orders of creation must fill the same
        // variables for the checks below.
        ColliderId ground = kNoCollider, ball = kNoCollider;
        BodyId body = kNoBody;
        auto addGround = [&] {
            // The box is 1 m thick and centred at -0.5, which puts its top face at y 0.
            ground = world.addStaticCollider(box({20, 1, 20}), {0, -0.5f, 0}, kIdentity);
        };
        auto addBall = [&] {
            // The ball's underside starts 1.5 m above the ground. Placing it at x 1 and z -1 makes
            // a contact point reported in the body's own frame, or with axes swapped, fail the
            // checks.
            body = world.createBody(BodySettings{}, {1, 2, -1}, kIdentity);
            ball = world.addCollider(body, sphere(0.5f));
        };
        if (groundFirst) {
            addGround();
            addBall();
        } else {
            addBall();
            addGround();
        }

        int enters = 0, exits = 0, stays = 0;
        for (int step = 0; step < 150; ++step) {
            world.step(kDt);
            for (const ContactEvent& e : world.collisionEvents()) {
                // This also proves that ids grow with creation, since both orders of the loop must
                // agree with it.
                ASSERT_EQ(std::min(ground, ball), e.a);
                // Ended contacts are counted and skipped; the checks on points and normals apply
                // to pairs that are still touching.
                if (e.phase == ContactPhase::Exit) {
                    ++exits;
                    continue;
                }
                e.phase == ContactPhase::Enter ? ++enters : ++stays;
                const auto points = world.contactPoints(e);
                ASSERT_FALSE(points.empty());
                // With the ground as a, the normal from ball to ground points down, so its y is
                // -1; with the ball as a it is +1.
                const float up = e.a == ground ? -1.0f : 1.0f;
                for (const ContactPoint& p : points) {
                    EXPECT_NEAR(p.point.x, 1.0f, 0.01f);
                    // It lands some centimetres deep at 6 m/s and is eased back out over a second.
                    EXPECT_NEAR(p.point.y, 0.0f, step < 60 ? 0.06f : 0.01f);
                    EXPECT_NEAR(p.point.z, -1.0f, 0.01f);
                    EXPECT_NEAR(p.normal.y, up, 1e-4f);
                    EXPECT_LT(p.separation, 0.02f);
                }
                if (e.phase == ContactPhase::Enter) { // impact speed, a's velocity minus b's
                    // Falling 1.5 m gives sqrt(2 * 9.81 * 1.5), about 5.42 m/s. With the ground as
                    // a, 0 - (-5.42) is positive. Gravity adds about 0.2 m/s per step, so 0.4
                    // allows for landing being noticed on a step boundary.
                    const float impact = std::sqrt(2 * 9.81f * 1.5f);
                    EXPECT_NEAR(e.relativeVelocity.y, e.a == ground ? impact : -impact, 0.4f);
                }
            }
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0) << "a resting contact must not flicker";
        // The fall takes about 0.55 s, or 28 steps, which leaves roughly 120 of the 150 steps in
        // contact.
        EXPECT_GT(stays, 100);
        EXPECT_NEAR(world.position(body).y, 0.5f, 0.02f);
    }
}

TEST(PhysicsWorld, LayersThatDoNotMeetLetTheBodyFallThrough) {
    PhysicsWorld world;
    ColliderDesc floor = box({20, 1, 20});
    floor.layer = 3;
    world.addStaticCollider(floor, {0, -0.5f, 0}, kIdentity);
    const BodyId body = world.createBody(BodySettings{}, {0, 1, 0}, kIdentity);
    ColliderDesc ball = sphere(0.5f);
    ball.layer = 7;
    world.addCollider(body, ball);
    // Set as (7, 3) and read back as (3, 7): the layer table is symmetric. It is changed after the
    // colliders exist, so the rule must also hold for colliders already added.
    world.setLayersCollide(7, 3, false);
    EXPECT_FALSE(world.layersCollide(3, 7));
    EXPECT_TRUE(world.layersCollide(3, 3));
    for (int step = 0; step < 50; ++step) {
        world.step(kDt);
        EXPECT_TRUE(world.collisionEvents().empty());
    }
    // One second of free fall covers about 4.9 m from y 1; a ball held by the floor would have
    // stayed near 0.5.
    EXPECT_LT(world.position(body).y, -2.0f);
    // Layer numbers must be below 32, and the first one past the end is refused with an exception.
    EXPECT_THROW(world.setLayersCollide(32, 0, true), std::invalid_argument);
}

TEST(PhysicsWorld, CompoundReportsTheChildThatTouches) {
    PhysicsWorld world;
    const ColliderId ground = world.addStaticCollider(box({20, 1, 20}), {0, -0.5f, 0}, kIdentity);
    BodySettings level;
    level.lockRotation = glm::bvec3(true); // lands flat although its weight sits off the box
    // With the body at y 1 the low box is centred at y 0.5 and its underside is level with the
    // ground, while the sphere's underside is at y 2, so only the box can touch.
    const BodyId body = world.createBody(level, {0, 1, 0}, kIdentity);
    ColliderDesc lower = box({1, 1, 1});
    lower.center = {2, -0.5f, 0}; // offsets are honoured: the low child sits off to the side
    ColliderDesc upper = sphere(0.5f);
    upper.center = {-2, 1.5f, 0};
    const ColliderId high = world.addCollider(body, upper); // first, so the toucher is not child 0
    const ColliderId low = world.addCollider(body, lower);
    // Both counters read the same events; the split between them shows whether the event names the
    // touching child and not merely the body.
    PhaseCount lowCount, highCount;
    for (int step = 0; step < 30; ++step) {
        world.step(kDt);
        lowCount.add(world.collisionEvents(), ground, low);
        highCount.add(world.collisionEvents(), ground, high);
        for (const ContactEvent& e : world.collisionEvents())
            for (const ContactPoint& p : world.contactPoints(e))
                EXPECT_NEAR(p.point.x, 2.0f, 0.51f);
    }
    EXPECT_EQ(lowCount.enter, 1);
    EXPECT_EQ(highCount.enter + highCount.stay, 0);
    EXPECT_EQ(world.bodyOf(low), body);
    EXPECT_EQ(world.bodyOf(ground), kNoBody);
}

// Repeats the velocity rule beside the world and compares after each step, so a wrong order or a
// missing clamp shows on the step where it happens and not as a drift at the end.
TEST(PhysicsWorld, DragAndGravityChangeVelocityExactlyByTheStepRule) {
    // v <- (v + g*dt) * max(0, 1 - drag*dt) each step, the same for spin with angular drag.
    struct Phase {
        float drag, angularDrag;
        int steps;
    };
    struct Case {
        const char* name;
        bool gravity;
        std::vector<Phase> phases;
    };
    // Drag 5 scales speed by 1 - 5 * 0.02 = 0.9 a step and drag 2 by 0.96. Drag 60 would give
    // -0.2, which the clamp turns into 0, so the body stops and does not reverse.
    const Case cases[] = {
        {"drag 5 then 2, no gravity", false, {{5, 0, 10}, {2, 0, 10}}},
        {"angular drag 5 then 10", false, {{0, 5, 10}, {0, 10, 8}}},
        {"gravity with drag 2", true, {{2, 0.05f, 20}}},
        {"drag 60 stops dead", false, {{60, 60, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodySettings s = floating();
        s.useGravity = c.gravity;
        const BodyId body = world.createBody(s, {0, 10, 0}, kIdentity);
        world.setVelocity(body, {10, 0, 0});
        world.setAngularVelocity(body, {0, 3, 0});
        glm::vec3 v{10, 0, 0}, w{0, 3, 0};
        // Phases share one body and one pair of expected values, so the second phase starts from
        // the speed the first one left.
        for (const Phase& p : c.phases) {
            world.setDrag(body, p.drag);
            world.setAngularDrag(body, p.angularDrag);
            for (int i = 0; i < p.steps; ++i) {
                // Gravity goes in before drag, so drag also reduces the speed gained in this step:
                // 0.196 becomes about 0.188 at drag 2. The other order fails the comparison, which
                // allows only a few units of float rounding.
                if (c.gravity) v += world.gravity() * kDt;
                v *= std::max(0.0f, 1.0f - p.drag * kDt);
                w *= std::max(0.0f, 1.0f - p.angularDrag * kDt);
                world.step(kDt);
                EXPECT_FLOAT_EQ(world.velocity(body).x, v.x);
                EXPECT_FLOAT_EQ(world.velocity(body).y, v.y);
                EXPECT_FLOAT_EQ(world.angularVelocity(body).y, w.y);
            }
        }
        if (!c.gravity) {
            EXPECT_FLOAT_EQ(world.position(body).y, 10.0f);
        }
    }
}

TEST(PhysicsWorld, ForcesAreQueuedAndAppliedOnceInTheBodysAxes) {
    PhysicsWorld world;
    BodySettings s = floating();
    s.mass = 2.0f;
    // Turned a quarter about y: its own +z is the world's +x.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const BodyId body = world.createBody(s, {0, 0, 0}, turned);
    // The two calls must add up: 100 N for 0.02 s on 2 kg gives 1 m/s, where keeping just the last
    // call would give 0.5.
    world.addRelativeForce(body, {0, 0, 50});
    world.addRelativeForce(body, {0, 0, 50});
    world.step(kDt);
    EXPECT_NEAR(world.velocity(body).x, 100.0f * kDt / 2.0f, 1e-5f);
    EXPECT_NEAR(world.velocity(body).z, 0.0f, 1e-5f);
    world.step(kDt); // nothing queued: the force is not applied again
    EXPECT_NEAR(world.velocity(body).x, 1.0f, 1e-5f);
}

TEST(PhysicsWorld, SpinIsCappedAtTheMaximumAngularVelocity) {
    PhysicsWorld world;
    const BodyId body = world.createBody(floating(), {0, 0, 0}, kIdentity);
    world.addCollider(body, box({1, 1, 1}));
    // The torque is large enough to pass the cap within a single step, so the spin must end
    // exactly on the limit of 7 rad/s.
    world.addTorque(body, {0, 1000, 0});
    world.step(kDt);
    EXPECT_NEAR(glm::length(world.angularVelocity(body)), 7.0f, 1e-4f);
}

TEST(PhysicsWorld, KinematicBodyFollowsItsPoseAndPushesDynamicOnes) {
    PhysicsWorld world;
    BodySettings k = floating();
    k.isKinematic = true;
    const BodyId pusher = world.createBody(k, {0, 0, 0}, kIdentity);
    world.addCollider(pusher, box({1, 1, 1}));
    // The unit boxes touch when their centres are 1 m apart, so the 0.3 m gap closes around the
    // sixth step.
    const BodyId crate = world.createBody(floating(), {1.3f, 0, 0}, kIdentity);
    world.addCollider(crate, box({1, 1, 1}));
    world.addForce(pusher, {0, 1e4f, 0}); // ignored: kinematic bodies go where they are put
    bool touched = false;
    for (int step = 1; step <= 60; ++step) {
        // The target is an absolute pose given before the step that carries it out. At 0.05 m a
        // step the pusher moves at 2.5 m/s and ends at x 3; computing it from the step number
        // avoids summing rounding errors.
        world.moveKinematic(pusher, {0.05f * step, 0, 0}, kIdentity);
        world.step(kDt);
        touched = touched || !world.collisionEvents().empty();
        EXPECT_FLOAT_EQ(world.position(pusher).x, 0.05f * step);
        EXPECT_FLOAT_EQ(world.position(pusher).y, 0.0f);
    }
    // The crate must stay a box width ahead, with 0.05 m allowed for overlap while it is being
    // pushed.
    EXPECT_GT(world.position(crate).x, world.position(pusher).x + 0.95f);
    EXPECT_GT(world.position(crate).x, 3.0f);
    EXPECT_TRUE(touched);

    // A teleport is a jump, not a motion: the crate it lands beside is not thrown.
    world.setVelocity(crate, {0, 0, 0});
    // One metre between centres sets the faces just touching, so overlap does not push the crate
    // away.
    world.teleport(pusher, world.position(crate) - glm::vec3(1.0f, 0, 0), kIdentity);
    world.step(kDt);
    world.step(kDt);
    EXPECT_LT(glm::length(world.velocity(crate)), 0.5f);
}

// Pushes and twists a body that is turned a quarter about y, because in an unturned body the world
// axes and the body's axes coincide and a mix-up between them would go unnoticed.
TEST(PhysicsWorld, LocksHoldPositionInWorldAxesAndRotationInTheBodysAxes) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* name;
        glm::bvec3 lockPos, lockRot;
        bool gravity;
        glm::vec3 force, torque;
        // The expected outcome: whether the body has shifted or turned measurably after the 20
        // steps.
        bool moves, turns;
    };
    const glm::bvec3 none(false), all(true);
    // The quarter turn sends the body's x to world -z and its z to world +x. With the body's x
    // locked, a torque about world z is therefore blocked, while one about world x still turns it.
    const Case cases[] = {
        {"free", none, none, false, {0, 0, 10}, {0, 0, 1}, true, true},
        {"position frozen", all, none, true, {3, 10, -4}, {0, 0, 0}, false, false},
        {"rotation frozen", none, all, false, {0, 0, 0}, {1, 2, 3}, false, false},
        {"world z is the turned body's own x",
         none,
         {true, false, false},
         false,
         {0, 0, 0},
         {0, 0, 1},
         false,
         false},
        {"world x is the turned body's own z",
         none,
         {true, false, false},
         false,
         {0, 0, 0},
         {1, 0, 0},
         false,
         true},
        {"only y frozen", {false, true, false}, none, true, {0, 10, 0}, {0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodySettings s;
        s.useGravity = c.gravity;
        s.lockPosition = c.lockPos;
        s.lockRotation = c.lockRot;
        const BodyId body = world.createBody(s, {0, 5, 0}, turned);
        world.addCollider(body, box({1, 1, 1}));
        for (int step = 0; step < 20; ++step) {
            // Force and torque are spent by the step that uses them, so they are queued again
            // before each one.
            world.addForce(body, c.force);
            world.addTorque(body, c.torque);
            world.step(kDt);
        }
        const float moved = glm::length(world.position(body) - glm::vec3(0, 5, 0));
        // Undoing the starting turn leaves just the rotation gained since, whose angle is zero for
        // a body that held still.
        const float turnedBy = glm::angle(glm::inverse(turned) * world.rotation(body));
        EXPECT_EQ(moved > 1e-3f, c.moves) << moved;
        EXPECT_EQ(turnedBy > 1e-3f, c.turns) << turnedBy;
    }
    // Clearing the locks frees the body again.
    PhysicsWorld world;
    BodySettings s = floating();
    s.lockPosition = glm::bvec3(true);
    const BodyId body = world.createBody(s, {0, 0, 0}, kIdentity);
    world.setLocks(body, glm::bvec3(false), glm::bvec3(false));
    world.addForce(body, {1, 0, 0});
    world.step(kDt);
    EXPECT_GT(world.velocity(body).x, 0.0f);
}

// Checks that each way of taking a collider out of play yields one Exit on the following step,
// still naming the ids that are gone, while an unrelated pair carries on with Stay.
TEST(PhysicsWorld, ColliderGoingAwayMidContactEndsItsPairNextStep) {
    enum class How { RemoveCollider, DisableCollider, DestroyBody, DisableBody };
    struct Case {
        const char* name;
        How how;
        bool trigger;
    };
    const Case cases[] = {
        {"collider removed, trigger", How::RemoveCollider, true},
        {"collider removed, collision", How::RemoveCollider, false},
        {"collider disabled, trigger", How::DisableCollider, true},
        {"collider disabled, collision", How::DisableCollider, false},
        {"body destroyed, collision", How::DestroyBody, false},
        {"body disabled, trigger", How::DisableBody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const ColliderId ground =
            world.addStaticCollider(box({4, 1, 4}, c.trigger), {0, -0.5f, 0}, kIdentity);
        // A second pair that keeps touching, to check that only the gone pair ends.
        const ColliderId pad = world.addStaticCollider(box({1, 1, 1}, c.trigger), {5, -0.4f, 0}, kIdentity);
        // The ball overlaps the ground by 0.1 m and the other ball overlaps the pad by 0.2 m. The
        // pads lie far enough apart for exactly two pairs, and without gravity they are in contact
        // from the first step.
        const BodyId body = world.createBody(floating(), {0, 0.4f, 0}, kIdentity);
        const ColliderId ball = world.addCollider(body, sphere(0.5f));
        const BodyId other = world.createBody(floating(), {5, 0.4f, 0}, kIdentity);
        const ColliderId stays = world.addCollider(other, sphere(0.5f));
        // Fetches the list afresh on each call, since the step between two reads replaces what it
        // holds.
        auto events = [&] { return c.trigger ? world.triggerEvents() : world.collisionEvents(); };
        // The first step reports Enter for both pairs and the second reports Stay, so the removal
        // below hits an established contact.
        world.step(kDt);
        world.step(kDt);
        ASSERT_EQ(events().size(), 2u);
        EXPECT_EQ(events()[0].phase, ContactPhase::Stay);

        switch (c.how) {
        case How::RemoveCollider:
            world.removeCollider(ball);
            break;
        case How::DisableCollider:
            world.setColliderEnabled(ball, false);
            break;
        case How::DestroyBody:
            world.destroyBody(body);
            break;
        case How::DisableBody:
            world.setBodyEnabled(body, false);
            break;
        }
        world.step(kDt);
        ASSERT_EQ(events().size(), 2u);
        EXPECT_EQ(events()[0].phase, ContactPhase::Exit);
        // Reading by index is sound because the ground was created before the pad, and the pair
        // with the lower id comes first.
        EXPECT_EQ(events()[0].a, ground);
        EXPECT_EQ(events()[0].b, ball);
        EXPECT_EQ(events()[1].phase, ContactPhase::Stay);
        EXPECT_EQ(events()[1].a, pad);
        EXPECT_EQ(events()[1].b, stays);
        world.step(kDt);
        ASSERT_EQ(events().size(), 1u); // the exit came once
    }
}

TEST(PhysicsWorld, SameInputsGiveTheSameBits) {
    // Boxes tumbling onto each other and the ground, with forces and a trigger: run twice.
    auto run = [] {
        PhysicsWorld world;
        world.addStaticCollider(box({30, 1, 30}), {0, -0.5f, 0}, kIdentity);
        world.addStaticCollider(box({3, 3, 3}, true), {0, 1, 0}, kIdentity);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 6; ++i) {
            const glm::quat tilt = glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 0.5f, i)));
            bodies.push_back(world.createBody(BodySettings{}, {0.3f * i, 1.0f + 1.1f * i, 0.2f * i}, tilt));
            world.addCollider(bodies.back(), i % 2 ? box({1, 0.5f, 1.5f}) : sphere(0.4f));
        }
        std::vector<float> out;
        for (int step = 0; step < 200; ++step) {
            world.addRelativeForce(bodies[0], {0, 0, 3});
            world.addTorque(bodies[1], {0, 0.5f, 0});
            world.step(kDt);
            // Packs both counts into one number: 3 trigger and 4 collision events give 43. Six
            // one-collider bodies and a single trigger volume keep the first count below 10, so
            // the two cannot blur together.
            out.push_back(float(world.triggerEvents().size() + 10 * world.collisionEvents().size()));
        }
        for (BodyId b : bodies) {
            const glm::vec3 p = world.position(b);
            const glm::quat q = world.rotation(b);
            // Together with the 200 step values this gives 242 floats, covering the course of the
            // run as well as where it ended.
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    // Vectors compare element by element with no tolerance, and a NaN would fail too, since it is
    // unequal to itself.
    EXPECT_EQ(run(), run());
}

TEST(PhysicsWorld, BodyAddedAtRunTimeJoinsTheNextStep) {
    PhysicsWorld world;
    const ColliderId volume = world.addStaticCollider(box({4, 4, 4}, true), {0, 0, 0}, kIdentity);
    // Stepping before the body exists makes this a world already in use, not one still being set
    // up.
    world.step(kDt);
    const BodyId late = world.createBody(floating(), {0, 0, 0}, kIdentity);
    // The cube sits wholly inside the volume without crossing its faces, and that must still count
    // as an overlap.
    const ColliderId c = world.addCollider(late, box({1, 1, 1}));
    world.step(kDt);
    PhaseCount n;
    n.add(world.triggerEvents(), volume, c);
    EXPECT_EQ(n.enter, 1);
    // An id that was not handed out must throw, and so must the hull below, which has nothing but
    // its type set.
    EXPECT_THROW(world.addCollider(late + 100, box({1, 1, 1})), std::invalid_argument);
    ColliderDesc hull;
    hull.type = ShapeType::ConvexHull;
    EXPECT_THROW(world.addCollider(late, hull), std::invalid_argument);
}

} // namespace
} // namespace hp
