// The player's ship on the sea-trial scene, driven through the real lever, wheel and physics.
#include <cmath>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/InputScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "game/ship/BoatController.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Slider.h"
#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"

namespace hp::test {
namespace {

// Sails the player's ship in the loaded SeaTrial scene and checks what the lever, the wheel, the
// waves and the controller's settings do to its motion, wake and motor sound. SetUp loads the
// scene, looks up the ship's parts and lets three seconds pass, so a test begins with the hull
// settled on the water. A test then moves the lever or presses a key, advances the world and reads
// the rigidbody, the transform or the particles. The fixture holds plain pointers into the scene,
// so they are good only as long as those objects live.
class Ship : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the load because the scene names its components by type.
        registerGameClasses();
        world.load("SeaTrial");
        ship = world.find("Player1");
        // A fatal failure here ends SetUp before the ship is dereferenced, and the test body is
        // then skipped.
        ASSERT_NE(ship, nullptr);
        boat = ship->getComponent<BoatController>();
        body = ship->getComponent<Rigidbody>();
        lever = world.find("HUD/MainViewScroll")->getComponent<Slider>();
        world.advance(3.0); // settle on the water
    }

    // The strength of a wake is the alpha of its particle tint, so 0 is a fully transparent wake.
    float wake(const char* child) {
        return particles(child)->material().color("_TintColor").a;
    }
    ParticleSystem* particles(const char* child) {
        return ship->transform().find(child)->gameObject().getComponent<ParticleSystem>();
    }
    // Drops the vertical part, so bobbing on the waves counts neither as speed nor as distance
    // made.
    glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    float speed() { return glm::length(flat(body->velocity())); }

    TestWorld world;
    GameObject* ship = nullptr;
    BoatController* boat = nullptr;
    Rigidbody* body = nullptr;
    Slider* lever = nullptr;
};

TEST_F(Ship, HeldStillUntilTheLeverFirstMovesThoughTheThrustBuildsUp) {
    ASSERT_TRUE(boat->retry);
    EXPECT_EQ(BoatController::_BM.get(), boat);
    const glm::vec3 start = ship->transform().position();
    Input::setAxis("Vertical", 1.0f); // the axis alone does not release the hold
    world.advance(5.0);
    EXPECT_LT(glm::length(flat(ship->transform().position() - start)), 0.5f);
    EXPECT_GE(boat->accel, 100.0f);
    EXPECT_EQ(wake("WakeAhead"), 0.0f);
    EXPECT_EQ(particles("WakeAhead")->particleCount(), 0);

    // The axis already stands at 1, so its value does not change here; it is the move of the
    // slider that clears retry.
    lever->setValue(1.0f);
    EXPECT_FALSE(boat->retry);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    world.advance(1.0);
    EXPECT_GT(speed(), 2.0f); // the built-up thrust acts at once
}

TEST_F(Ship, ThrustInTheSceneFollowsTheRuleStepByStep) {
    struct Case {
        float lever;
        int steps;
    };
    // Full ahead, astern, partial, neutral: in that order, each from where the last one left it.
    const Case cases[] = {{1.0f, 120}, {0.0f, 50}, {0.75f, 40}, {0.5f, 60}, {1.0f, 30}, {0.55f, 40}};
    for (const Case& c : cases) {
        lever->setValue(c.lever);
        world.frame(0.02f); // the input read of this frame feeds the next fixed step
        // Taken afresh for each case after the lead-in frame, so a deviation in one case is not
        // carried into the next.
        float expected = boat->accel;
        // Built from the ship's own fields, so retuning the scene changes both sides of the
        // comparison alike.
        const BoatThrust rule{boat->m_FinalSpeed, boat->m_InertiaFactor, boat->accelBreak};
        for (int i = 0; i < c.steps; ++i) {
            world.frame(0.02f);
            // The lever's 0 to 1 becomes an axis of -1 to 1: 0.75 gives 0.5, 0.55 gives 0.1 and 0
            // gives -1, full astern. One rule step per frame holds only while a 0.02 s frame runs
            // exactly one fixed step.
            expected = rule.step(expected, 2.0f * c.lever - 1.0f);
        }
        EXPECT_NEAR(boat->accel, expected, 1e-4f) << "lever " << c.lever;
    }
}

TEST_F(Ship, FullAheadReachesCruisingSpeedAlongTheBow) {
    const glm::vec3 start = ship->transform().position();
    lever->setValue(1.0f);
    world.advance(10.0);
    EXPECT_GT(speed(), 6.0f);
    EXPECT_LT(speed(), 14.0f);
    const glm::vec3 moved = flat(ship->transform().position() - start);
    // A dot product above 0.95 keeps the course within about 18 degrees of +Z. Had the ship not
    // moved, normalising would give NaN and the comparison would fail.
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::vec3(0, 0, 1)), 0.95f);
    EXPECT_NEAR(wake("WakeAhead"), boat->accel / boat->m_FinalSpeed, 0.01f);
    EXPECT_GT(particles("WakeAhead")->particleCount(), 20); // the wake streams out behind
    EXPECT_EQ(particles("WakeAstern")->particleCount(), 0);
}

TEST_F(Ship, WheelToStarboardTurnsTheBowAndHeelsTheShip) {
    lever->setValue(1.0f);
    world.advance(4.0);
    world.input().keyDown(Key::D); // the desktop stand-in turns the wheel as a finger would
    // The y of the right vector is the sine of the heel and goes negative as starboard dips. The
    // lowest value is kept because the hull also rolls with the waves, and the last frame alone
    // may catch it upright; -0.03 is a little under 2 degrees.
    float deepestHeel = 0.0f;
    for (int i = 0; i < 150; ++i) {
        world.frame();
        deepestHeel = std::min(deepestHeel, ship->transform().right().y);
    }
    world.input().keyUp(Key::D);
    EXPECT_GT(boat->m_horizontalInput, 0.0f);
    EXPECT_GT(ship->transform().forward().x, 0.3f); // turned clockwise seen from above
    EXPECT_LT(deepestHeel, -0.03f);                 // the starboard side dipped
}

// The lever through a finger's drag, with the store's easy-helm setting off (the game's own,
// nearly on/off throttle) and on (speed in proportion to the lever).
TEST_F(Ship, TheEasyHelmMakesTheSpeedFollowTheLever) {
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    // Sets the lever, waits 20 s for the speed to settle and returns the signed speed along the
    // bow. Each call carries on from the speed the last one left.
    auto sailAt = [&](float leverAt) {
        InputCommand c;
        c.kind = InputCommand::Kind::Lever;
        c.value = leverAt;
        hands.perform(c);
        world.advance(20.0);
        return glm::dot(body->velocity(), ship->transform().forward());
    };
    const float full = sailAt(1.0f);
    ASSERT_GT(full, 6.0f);
    // A lever at 0.95 is an axis of 2 * 0.95 - 1 = 0.9, hence the 0.9 in the message and in the
    // proportional check below.
    EXPECT_LT(sailAt(0.95f), 0.1f * full) << "the game's own throttle: 0.9 is nearly stop";
    GameStore::setInt(BoatController::kEasyHelmKey, 1);
    EXPECT_NEAR(sailAt(0.95f), 0.9f * full, 0.05f * full);
    EXPECT_NEAR(sailAt(0.75f), 0.5f * full, 0.05f * full);
    // Switched back in mid-voyage, which shows that the setting takes effect while sailing and in
    // both directions.
    GameStore::setInt(BoatController::kEasyHelmKey, 0);
    EXPECT_LT(sailAt(0.95f), 0.1f * full);
}

TEST_F(Ship, AtNeutralItCoastsToRest) {
    lever->setValue(1.0f);
    world.advance(6.0);
    // Without way on the ship first, the check for rest would pass trivially.
    ASSERT_GT(speed(), 4.0f);
    lever->setValue(0.5f);
    world.advance(25.0);
    EXPECT_LT(speed(), 0.5f);
}

TEST_F(Ship, AStormPitchesAndHeavesItMoreAndWithoutBuoyancyItSinks) {
    // Returns the span between the lowest and highest position and the greatest tilt from upright,
    // in radians.
    auto motion = [&](float seconds) {
        float lo = 1e9f, hi = -1e9f, tilt = 0.0f;
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            world.frame();
            lo = std::min(lo, ship->transform().position().y);
            hi = std::max(hi, ship->transform().position().y);
            // Rounding can push the y of a unit vector just past 1, where acos would return NaN.
            tilt = std::max(tilt, std::acos(std::clamp(ship->transform().up().y, -1.0f, 1.0f)));
        }
        return std::pair{hi - lo, tilt};
    };
    const auto calm = motion(15.0f);
    world.find("Ocean")->getComponent<OceanSurface>()->scale = 5.0f;
    // Leaves the change from calm to storm out of the measurement.
    world.advance(3.0);
    const auto storm = motion(15.0f);
    EXPECT_GT(storm.first, 2.0f * calm.first);
    EXPECT_GT(storm.second, 1.5f * calm.second);
    EXPECT_LT(glm::degrees(storm.second), 60.0f); // rolls hard, does not capsize

    ship->getComponent<Buoyancy>()->setEnabled(false);
    world.advance(4.0);
    EXPECT_LT(ship->transform().position().y, -5.0f);
}

TEST_F(Ship, SwitchingTheControllerOffFadesTheForwardWakeOverTwoSeconds) {
    lever->setValue(0.6f); // a dim wake
    world.advance(2.0);
    boat->setEnabled(false);
    world.advance(1.0);
    // The fade starts from full alpha, not from the dim level the lever had set: one second into
    // two, a quadratic ease-out leaves (1 - 0.5)^2 = 0.25.
    EXPECT_NEAR(wake("WakeAhead"), 0.25f, 0.05f); // ease-out from 1 at half time
    world.advance(1.2);
    EXPECT_EQ(wake("WakeAhead"), 0.0f);
}

TEST_F(Ship, MotorPitchFollowsTheThrottleUnlessSwitchedOff) {
    auto* motor = ship->getComponent<AudioSource>();
    lever->setValue(1.0f);
    world.advance(8.0);
    EXPECT_GT(motor->pitch(), 0.9f);
    EXPECT_LE(motor->pitch(), 1.2f);
    boat->m_enableAudio = false;
    // Read after the switch and before the lever moves; the exact comparison below holds only if
    // nothing writes the pitch any more.
    const float held = motor->pitch();
    lever->setValue(0.0f);
    world.advance(2.0);
    EXPECT_EQ(motor->pitch(), held);
}

TEST_F(Ship, ASmallAiShipStartsWithoutTheHoldAndAWaypointShipKeepsItsOnlyPoint) {
    GameObject& marker = world.engine().createObject("Mark");
    marker.transform().setPosition({0, 0, 8});
    GameObject* small = world.loader().instantiate("Player1", {30, 0.3f, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(small, nullptr);
    // The tag and the fields are set before the world advances, so they are in place when the
    // controller starts.
    small->setTag("smallAi");
    auto* ai = small->getComponent<BoatController>();
    ai->isPlayer = false;
    ai->wayPoint = {&marker};
    world.advance(3.0);
    EXPECT_FALSE(ai->retry);
    EXPECT_EQ(BoatController::_BM.get(), ai); // it started last
    // With a single waypoint there is no next one to move on to, so the index stays at 0.
    EXPECT_EQ(ai->index, 0);
    EXPECT_GT(glm::length(flat(small->getComponent<Rigidbody>()->velocity())), 1.0f);
}

TEST_F(Ship, BadShipsAreReportedAtLoad) {
    struct Case {
        const char* json;
        const char* error;
    };
    // An empty waypoint list and a missing one fail differently: [] has no entries, while leaving
    // the field out is reported as an empty waypoint 0.
    const Case cases[] = {
        {R"({"objects": [{"name": "Raft", "components": [{"type": "BoatController", "isPlayer": true}]}]})",
         "case.json: Raft: components[0].BoatController: a ship needs a Rigidbody on the same object"},
        {R"({"objects": [{"name": "Ferry", "components": [{"type": "Rigidbody"}, {"type": "BoatController", "wayPoint": []}]}]})",
         "case.json: Ferry: components[1].BoatController: a computer ship needs at least one waypoint"},
        {R"({"objects": [{"name": "Ferry", "components": [{"type": "Rigidbody"}, {"type": "BoatController"}]}]})",
         "case.json: Ferry: components[1].BoatController: waypoint 0 of a computer ship is empty"},
    };
    // The whole list is compared, so a second message for the same mistake would fail too.
    for (const Case& c : cases) EXPECT_EQ(world.loadText(c.json), std::vector<std::string>{c.error});
}

} // namespace
} // namespace hp::test
