// The physics components on a live engine: bodies and transforms in step, and contacts
// reaching the objects' components.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hp {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 0.02f; // one fixed step per frame

// Writes each contact callback as "<event> <other object>" into its own list.
class ContactLog : public Behaviour {
    HP_CLASS(ContactLog)
  public:
    std::vector<std::string> lines;
    // Taken from the first contact point of a collisionEnter and overwritten by a later one. It
    // stays zero until an enter arrives with contact points.
    glm::vec3 firstNormal{0.0f};
    void onTriggerEnter(Collider& c) override { lines.push_back("triggerEnter " + c.name()); }
    void onTriggerStay(Collider& c) override { lines.push_back("triggerStay " + c.name()); }
    void onTriggerExit(Collider& c) override { lines.push_back("triggerExit " + c.name()); }
    void onCollisionEnter(const Collision& c) override {
        lines.push_back("collisionEnter " + c.gameObject->name());
        if (!c.contacts.empty()) firstNormal = c.contacts[0].normal;
    }
    void onCollisionStay(const Collision& c) override {
        lines.push_back("collisionStay " + c.gameObject->name());
    }
    void onCollisionExit(const Collision& c) override {
        lines.push_back("collisionExit " + c.gameObject->name());
    }

    /// Consecutive repeats folded into "line xN", so a test reads like the story it checks.
    std::vector<std::string> story() const {
        // A run is written out when its last line is reached: A, B, B, C becomes "A", "B x2", "C".
        // Only neighbours are folded, so an event that stops and starts again shows up as separate
        // entries.
        std::vector<std::string> out;
        int run = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ++run;
            // The test for the last line has to come first, as it keeps lines[i + 1] from reading
            // past the end.
            if (i + 1 == lines.size() || lines[i + 1] != lines[i]) {
                out.push_back(run == 1 ? lines[i] : lines[i] + " x" + std::to_string(run));
                run = 0;
            }
        }
        return out;
    }
};

const ClassInfo& ContactLog::staticClass() {
    static const ClassInfo info = ClassBuilder<ContactLog>("ContactLog");
    return info;
}

class PhysicsComponents : public ::testing::Test {
  protected:
    PhysicsComponents() { engine.addSubsystem(physics); }

    // The position is in world space even when a parent is given.
    GameObject& object(const std::string& name, glm::vec3 at, Transform* parent = nullptr) {
        GameObject& go = engine.createObject(name, parent);
        go.transform().setPosition(at);
        return go;
    }
    // Without a Rigidbody on the same object or on a parent, the box is fixed scenery. Tests that
    // want it to move call body() as well, before or after.
    BoxCollider& box(GameObject& go, glm::vec3 size, bool trigger = false) {
        auto& c = go.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    // Gravity has to be chosen by each caller, because the tests that count steps need a body that
    // keeps its course.
    Rigidbody& body(GameObject& go, bool gravity) {
        auto& rb = go.addComponent<Rigidbody>();
        rb.setUseGravity(gravity);
        return rb;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }

    Engine engine;
    PhysicsSystem physics;
};

TEST_F(PhysicsComponents, BoatThroughAGateHearsEnterStayEachStepAndExitOnBothSides) {
    GameObject& gate = object("Gate", {0, 0, 0});
    box(gate, {2, 2, 2}, true);
    // The gate has no body of its own, yet its components hear about the contact just as the
    // boat's do.
    auto& gateLog = gate.addComponent<ContactLog>();
    GameObject& boat = object("Boat", {-3, 0, 0});
    Rigidbody& rb = body(boat, false);
    boat.addComponent<SphereCollider>().setRadius(0.5f);
    auto& boatLog = boat.addComponent<ContactLog>();
    gateLog.setEnabled(false); // contacts reach disabled behaviours too

    // 0.1 m a step; touching (surfaces meeting counts) from x = -1.5 to 1.5: 31 steps.
    rb.setVelocity({5, 0, 0});
    frames(100);
    EXPECT_NEAR(boat.transform().position().x, -3.0f + 100 * kFrame * 5.0f, 1e-3f); // the transform follows
    // The 31 touching steps are one enter and 30 stays. The reach of 1.5 m is the gate's half
    // width of 1 plus the boat's radius of 0.5, and the exit comes on the first step beyond it.
    EXPECT_THAT(boatLog.story(),
                ElementsAre("triggerEnter Gate", "triggerStay Gate x30", "triggerExit Gate"));
    EXPECT_THAT(gateLog.story(),
                ElementsAre("triggerEnter Boat", "triggerStay Boat x30", "triggerExit Boat"));
}

TEST_F(PhysicsComponents, FallingBallAndGroundEachSeeTheOtherWithNormalsTowardThemselves) {
    // Centred half a metre down with a height of 1, so the surface lies at y = 0 and a resting
    // ball of radius 0.5 has its centre at 0.5.
    GameObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& ball = object("Ball", {0, 2, 0});
    body(ball, true);
    ball.addComponent<SphereCollider>();
    auto& ballLog = ball.addComponent<ContactLog>();
    frames(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ASSERT_FALSE(ballLog.lines.empty());
    EXPECT_EQ(ballLog.lines.front(), "collisionEnter Ground");
    EXPECT_EQ(groundLog.lines.front(), "collisionEnter Ball");
    // Each side gets the normal that points towards itself: up for the ball, down for the ground.
    EXPECT_NEAR(ballLog.firstNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundLog.firstNormal.y, -1.0f, 1e-4f);
    // A bounce or a flickering contact would add an exit and another enter, and so more than two
    // entries.
    EXPECT_EQ(ballLog.story().size(), 2u) << "enter, then only stays";
}

TEST_F(PhysicsComponents, ScenerySetsUpWhereItsParentMovesIt) {
    // A static gate under a parent that moves after the first step: the gate goes with it.
    GameObject& bridge = object("Bridge", {0, 0, 0});
    // The gate has no body and is never moved itself; its place in the world changes only through
    // the bridge.
    GameObject& gate = object("Gate", {0, 0, 0}, &bridge.transform());
    box(gate, {2, 2, 2}, true);
    GameObject& boat = object("Boat", {10, 0, 0});
    body(boat, false);
    boat.addComponent<SphereCollider>().setRadius(0.5f);
    auto& log = boat.addComponent<ContactLog>();
    frames(3);
    // The boat starts 10 m away, so any event here would mean that the gate was set up in the
    // wrong place.
    EXPECT_TRUE(log.story().empty());
    bridge.transform().setPosition({10, 0, 0});
    frames(2);
    // The boat has not moved. The first step after the bridge's move must already find the gate
    // around it, which leaves the second for the stay.
    EXPECT_THAT(log.story(), ElementsAre("triggerEnter Gate", "triggerStay Gate"));
}

TEST_F(PhysicsComponents, ObjectMovedToALayerThatIgnoresTheGroundFallsThrough) {
    physics.world().setLayersCollide(0, Layers::Invisible, false);
    GameObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    // Starts just touching the ground, so the first step brings the enter and the other 19 of the
    // first 20 frames the stays counted below.
    GameObject& ball = object("Ball", {0, 0.5f, 0});
    body(ball, true);
    ball.addComponent<SphereCollider>();
    auto& log = ball.addComponent<ContactLog>();
    frames(20);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // The collider exists already, so the new layer has to reach the physics world while the two
    // are in contact. That ends the contact with an ordinary exit.
    ball.setLayer(Layers::Invisible);
    // 30 frames are 0.6 s, in which a free fall under Earth's gravity covers about 1.8 m. The
    // check below needs 1.5 m, from 0.5 to -1.
    frames(30);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    EXPECT_THAT(log.story(),
                ElementsAre("collisionEnter Ground", "collisionStay Ground x19", "collisionExit Ground"));
}

TEST_F(PhysicsComponents, BadShapeIsLoggedWithItsObjectAndLeftOut) {
    LogCapture logs;
    GameObject& mast = object("Mast", {0, 0, 0});
    auto& c = mast.addComponent<CapsuleCollider>();
    // The shape is rebuilt within the setter, so the error is logged and the collider gone without
    // a frame having run.
    c.setDirection(5);
    EXPECT_TRUE(logs.contains("Mast: CapsuleCollider: physics: capsule axis 5 is not 0, 1 or 2"));
    // The id is asked for again after each change instead of being kept from before the rebuild.
    EXPECT_FALSE(physics.world().isCollider(c.colliderId()));
    c.setDirection(2);
    EXPECT_TRUE(physics.world().isCollider(c.colliderId()));
    frames(1);
}

TEST(PhysicsComponentLifetimes, ColliderGoingAwayInsideTheGateEndsWithAnExit) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject };
    // Each pass builds its own engine, so the logs start empty and nothing destroyed in one pass
    // reaches the next.
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject}) {
        SCOPED_TRACE(int(how));
        Engine local;
        PhysicsSystem sys;
        local.addSubsystem(sys);
        GameObject& gate = local.createObject("Gate");
        auto& volume = gate.addComponent<BoxCollider>();
        volume.setSize({4, 4, 4});
        volume.setTrigger(true);
        auto& gateLog = gate.addComponent<ContactLog>();
        GameObject& boat = local.createObject("Boat");
        boat.addComponent<Rigidbody>().setUseGravity(false);
        // The hull sits at the gate's centre and touches it from the first step, so the three
        // frames give one enter and two stays before it goes away.
        auto& hull = boat.addComponent<BoxCollider>();
        for (int i = 0; i < 3; ++i)
            local.frame(kFrame);
        switch (how) {
        case How::DisableCollider:
            hull.setEnabled(false);
            break;
        case How::DeactivateObject:
            boat.setActive(false);
            break;
        case How::DestroyObject:
            local.destroy(boat);
            break;
        }
        for (int i = 0; i < 3; ++i)
            local.frame(kFrame);
        // A destroy waits for the end of the next frame's updates, after one more step.
        const char* stays = how == How::DestroyObject ? "triggerStay Boat x3" : "triggerStay Boat x2";
        // The gate must hear the exit by name even though the other collider is disabled, inactive
        // or destroyed by then.
        EXPECT_THAT(gateLog.story(), ElementsAre("triggerEnter Boat", stays, "triggerExit Boat"));
    }
}

TEST_F(PhysicsComponents, ChildCollidersRideOnTheBodyAboveThemWhateverTheOrder) {
    GameObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {40, 1, 40});
    // The collider comes before the body on the ship, and a keel hangs off a child object.
    GameObject& ship = object("Ship", {0, 3, 0});
    box(ship, {2, 1, 4});
    GameObject& keel = object("Keel", {0, 1.5f, 0}, &ship.transform()); // 1.5 m below the hull
    keel.transform().setLocalPosition({0, -1.5f, 0});
    box(keel, {0.5f, 1, 3});
    auto& keelLog = keel.addComponent<ContactLog>();
    Rigidbody& rb = body(ship, true);
    // Holds the ship against gravity for ten frames, to show that frozen positions are respected
    // before it is let go.
    rb.freezeAll();
    frames(10);
    EXPECT_FLOAT_EQ(ship.transform().position().y, 3.0f) << "frozen";
    rb.clearConstraints();
    // The keel is only half a metre wide; with its rotation free the ship could tip over instead
    // of coming to rest upright.
    rb.constraints = kFreezeRotation; // assigned directly: taken up at the next step
    frames(100);
    // Resting on the keel: its bottom (2 m below the ship's origin) on the ground.
    EXPECT_NEAR(ship.transform().position().y, 2.0f, 0.03f);
    // The body is on the ship, but the contact is reported to the child whose collider touched.
    ASSERT_FALSE(keelLog.lines.empty());
    EXPECT_EQ(keelLog.lines.front(), "collisionEnter Ground");
}

TEST_F(PhysicsComponents, KinematicBodyFollowsItsTransformAndGameCodeCanMoveADynamicOne) {
    GameObject& pusher = object("Pusher", {0, 0, 0});
    Rigidbody& k = body(pusher, false);
    k.setKinematic(true);
    box(pusher, {1, 1, 1});
    GameObject& crate = object("Crate", {1.3f, 0, 0});
    body(crate, false);
    box(crate, {1, 1, 1});
    for (int i = 1; i <= 40; ++i) {
        // 0.05 m a frame adds up to 2 m after 40 frames. The boxes meet once their centres are 1 m
        // apart, when the pusher is at 0.3, and from there the crate is driven ahead of it.
        pusher.transform().setPosition({0.05f * i, 0, 0});
        frames(1);
    }
    EXPECT_FLOAT_EQ(k.position().x, 2.0f);
    // Centres 1 m apart put the crate at 3 or beyond; the 0.1 leaves room for a slight overlap
    // while it is pushed.
    EXPECT_GT(crate.transform().position().x, 2.9f);

    crate.transform().setPosition({50, 0, 0}); // set by game code: the body goes there
    frames(1);
    // Both are checked, since the body could also have written its old position back over the
    // transform.
    EXPECT_NEAR(crate.getComponent<Rigidbody>()->position().x, 50.0f, 0.5f);
    EXPECT_NEAR(crate.transform().position().x, 50.0f, 0.5f);
}

TEST(PhysicsScene, AuthoredBodiesAndCollidersLoadAndSettle) {
    // Done before loading, so that the loader can create the physics components the scene asks
    // for.
    registerPhysicsClasses();
    Engine engine;
    PhysicsSystem physics;
    engine.addSubsystem(physics);
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    ASSERT_TRUE(loader.loadSceneFile(std::string(HARBOR_FIXTURE_DIR) + "/scenes/Dock.json"));
    GameObject* ship = engine.find("Ship");
    ASSERT_NE(ship, nullptr);
    const Rigidbody* rb = ship->getComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Read from the physics world and not from the component, so the authored values are shown to
    // have reached the simulated body.
    EXPECT_FLOAT_EQ(physics.world().settings(rb->bodyId()).mass, 500.0f);
    EXPECT_FLOAT_EQ(physics.world().settings(rb->bodyId()).drag, 2.0f);
    EXPECT_EQ(physics.world().settings(rb->bodyId()).lockRotation, glm::bvec3(true));
    const Collider* berth = engine.find("Berth")->getComponent<Collider>();
    EXPECT_TRUE(physics.world().isTrigger(berth->colliderId()));
    // Three seconds at one step per frame, for the ship to settle.
    for (int i = 0; i < 150; ++i)
        engine.frame(kFrame);
    // The hull's bottom sits at its centre offset: it rests with the origin on the quay.
    EXPECT_NEAR(ship->transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(ship->transform().eulerAngles().y, 90.0f, 1e-3f) << "rotation frozen";
}

} // namespace
} // namespace hp
