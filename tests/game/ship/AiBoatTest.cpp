// The level's computer boats: a circling boat on the player's throttle, and the volume that
// wakes a waiting waypoint ship when the player sails in.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "game/ship/AIBoatController.h"
#include "game/ship/AiTrigger.h"
#include "game/ship/BoatController.h"

namespace hp::test {
namespace {

// The circling boat carries the player's hull, mass and drag.
std::string circler(float turning) {
    return R"({"objects": [
    {"name": "Ocean", "components": [{"type": "OceanSurface"}]},
    {"name": "Circler", "tag": "Ai", "position": [0, 0.3, 0], "components": [
        {"type": "Rigidbody", "mass": 5, "drag": 2, "angularDrag": 0.6},
        {"type": "BoxCollider", "size": [2.2, 1.2, 5.6], "center": [0, 0.1, 0]},
        {"type": "Buoyancy", "strength": 44, "maxDepth": 0.8, "damping": 6,
         "probes": [[-1.1, -0.3, -2.5], [1.1, -0.3, -2.5], [-1.15, -0.3, 0], [1.15, -0.3, 0], [-0.8, -0.3, 2.4], [0.8, -0.3, 2.4]]},
        {"type": "AudioSource", "clip": "motor", "loop": true, "pitch": 0.4},
        {"type": "AIBoatController", "m_boatAudioSource": "Circler", "m_motors": ["Circler/Outboard"], "fans": ["Circler/Fan", null, null],
         "m_turningFactor": )" +
           std::to_string(turning) + R"(}],
     "children": [{"name": "Outboard", "position": [0, 0, -2.8]}, {"name": "Fan", "position": [0, 1.2, -2.2]}]}]})";
}

class Circler : public ::testing::Test {
protected:
    void load(float turning = 2.0f) {
        registerGameClasses();
        Input::setAxis("Vertical", 0.0f);
        hold.reset(); // one engine at a time
        hold = std::make_unique<TestWorld>();
        const auto errors = world().loadText(circler(turning));
        ASSERT_TRUE(errors.empty()) << errors.front();
        world().frame();
        boat = world().find("Circler")->getComponent<AIBoatController>();
        body = boat->getComponent<Rigidbody>();
    }
    float speed() const {
        const glm::vec3 v = body->velocity();
        return std::hypot(v.x, v.z);
    }
    float angle(const char* child, int axis) const {
        const float a = boat->transform().find(child)->localEulerAngles()[axis];
        return a > 180.0f ? a - 360.0f : a;
    }
    /// Full ahead until steady, then the track of some laps: its half width across x and z, and
    /// the radius that the mean speed and turning rate give (the swell wanders the centre a little).
    struct Lap {
        float halfX, halfZ, radius, turned;
    };
    Lap lap() {
        Input::setAxis("Vertical", 1.0f);
        world().advance(15.0);
        glm::vec3 lo(1e9f), hi(-1e9f);
        float speedSum = 0.0f, rateSum = 0.0f, turned = 0.0f;
        glm::vec3 heading = boat->transform().forward();
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            world().frame();
            const glm::vec3 p = boat->transform().position();
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            speedSum += speed();
            rateSum += body->angularVelocity().y;
            const glm::vec3 f = boat->transform().forward();
            // Seen from above, clockwise (to starboard) counts positive.
            turned += glm::degrees(std::atan2(heading.z * f.x - heading.x * f.z, heading.x * f.x + heading.z * f.z));
            heading = f;
        }
        return {(hi.x - lo.x) / 2, (hi.z - lo.z) / 2, speedSum / std::fabs(rateSum), turned};
    }

    TestWorld& world() { return *hold; }
    std::unique_ptr<TestWorld> hold;
    AIBoatController* boat = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Circler, AtNeutralItCoastsToRestWithItsFanBackAtZero) {
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_FLOAT_EQ(boat->accelBreak, 30.0f);
    Input::setAxis("Vertical", 1.0f);
    world().advance(6.0);
    ASSERT_GT(speed(), 4.0f); // no start-up hold
    EXPECT_NE(angle("Fan", 2), 0.0f);

    Input::setAxis("Vertical", 0.0f);
    world().advance(25.0);
    EXPECT_EQ(boat->accel, 0.0f);
    EXPECT_LT(speed(), 0.5f);
    EXPECT_NEAR(angle("Fan", 2), 0.0f, 1e-3f);
    EXPECT_NEAR(angle("Outboard", 1), -70.0f, 1e-3f); // the steering stays hard over
    EXPECT_NEAR(boat->m_boatAudioSource->pitch(), 0.4f, 0.02f);
}

TEST_F(Circler, FullAheadTurnsACircleToStarboardThatMoreYawTorqueTightens) {
    float last = 1e9f;
    for (float turning : {2.0f, 4.0f}) {
        SCOPED_TRACE(turning);
        ASSERT_NO_FATAL_FAILURE(load(turning));
        const Lap l = lap();
        EXPECT_GT(l.turned, 360.0f);
        EXPECT_NEAR(l.halfX, l.radius, 0.25f * l.radius);
        EXPECT_NEAR(l.halfZ, l.radius, 0.25f * l.radius);
        EXPECT_LT(l.radius, last);
        last = l.radius;
        // The fan never reaches its target and keeps turning; the motor sound is up.
        const float before = angle("Fan", 2);
        world().frame();
        EXPECT_NE(angle("Fan", 2), before);
        EXPECT_GT(boat->m_boatAudioSource->pitch(), 0.9f);
    }
}

TEST_F(Circler, WithoutABodyItIsReportedAtLoad) {
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_EQ(world().loadText(R"({"objects": [{"name": "Dinghy", "components": [{"type": "AIBoatController"}]}]})"),
              std::vector<std::string>{
                  "case.json: Dinghy: components[0].AIBoatController: a circling boat needs a Rigidbody on the same object"});
}

// The player's ship, a waiting ship tagged "BoatOn" whose controller is off, and a volume behind.
constexpr const char* kHarbour = R"({"objects": [
    {"name": "Ocean", "components": [{"type": "OceanSurface"}]},
    {"name": "Mark", "position": [40, 0, 80]},
    {"template": "Player1", "position": [0, 0.3, 0]},
    {"name": "Ferry", "tag": "BoatOn", "position": [40, 0.3, 0], "components": [
        {"type": "Rigidbody", "mass": 5, "drag": 2}, {"type": "BoxCollider"}, {"type": "Buoyancy", "probes": [[0, -0.5, 0]]},
        {"type": "BoatController", "enabled": false, "wayPoint": ["Mark"]}]},
    {"name": "Gate", "position": [0, 0.3, -60],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 6, 10]}, {"type": "AiTrigger"}]}]})";

TEST(AiTrigger, ThePlayersShipEnteringSwitchesTheWaitingShipOn) {
    registerGameClasses();
    TestWorld world;
    ASSERT_EQ(world.loadText(kHarbour), std::vector<std::string>{});
    world.frames(3);
    GameObject& gate = *world.find("Gate");
    auto* ferry = world.find("Ferry")->getComponent<BoatController>();
    ASSERT_FALSE(ferry->enabled());
    ASSERT_FALSE(ferry->started());

    gate.transform().setPosition(world.find("Player1")->transform().position());
    world.frames(3);
    EXPECT_TRUE(ferry->enabled());
    EXPECT_TRUE(ferry->started());
    EXPECT_EQ(BoatController::_BM.get(), ferry);
    EXPECT_TRUE(ferry->retry); // not "smallAi": it waits for the player's lever

    // Only the name counts, anywhere in it; a second entry leaves a running ship as it is.
    struct Case {
        const char* name;
        const char* tag;
        bool wakes;
    };
    const Case cases[] = {{"OldPlayerHull", "Untagged", true}, {"Raft", "Player", false}, {"player", "Player", false}};
    auto& trigger = *gate.getComponent<AiTrigger>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ferry->setEnabled(false);
        GameObject& other = world.engine().createObject(c.name);
        other.setTag(c.tag);
        trigger.onTriggerEnter(other.addComponent<BoxCollider>());
        EXPECT_EQ(ferry->enabled(), c.wakes);
    }
    ferry->retry = false; // as if the lever had released it
    trigger.onTriggerEnter(*world.find("Player1")->getComponent<Collider>());
    world.frame();
    EXPECT_FALSE(ferry->retry);
    EXPECT_TRUE(ferry->enabled());
}

} // namespace
} // namespace hp::test
