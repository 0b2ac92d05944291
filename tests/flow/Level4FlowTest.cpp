// Level 4 played end to end as shipped: the autopilot sails through the traffic into the berth.
// Along the way the circling boat turns on the player's throttle, the volume at the harbour mouth
// wakes the waiting workboat, which then sails its loop, and nothing is struck.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/ship/AIBoatController.h"
#include "game/ship/BoatController.h"

namespace hp::test {
namespace {

// Degrees turned about the vertical, clockwise seen from above counting positive.
float turnedBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z));
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The traffic keeps its own clock, so the clear passage must hold at the frame rates a player's
// machine may run at, not only the fixed headless one.
class Level4Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level4Flow, AutopilotSailsThroughTheTrafficAndParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(4, 3));
    TestWorld& world = run.world;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The launch sails from the start, so the player's ship must still be the one the lever frees.
    ASSERT_EQ(BoatController::_BM.get(), player->getComponent<BoatController>());

    auto* circler = world.find("Circler")->getComponent<AIBoatController>();
    auto* workboat = world.engine().findWithTag("BoatOn")->getComponent<BoatController>();
    auto* launch = world.engine().findWithTag("smallAi")->getComponent<BoatController>();
    ASSERT_FALSE(workboat->enabled());
    const glm::vec3 moored = workboat->transform().position();

    const double limit = 150.0;
    double wokenAt = -1.0;
    float circled = 0.0f, workboatRange = 0.0f;
    int launchLegs = 0, workboatLegs = 0, launchAt = launch->index, workboatAt = workboat->index;
    glm::vec3 heading = circler->transform().forward();
    // The ferries' reach across the harbour: lowest and highest x each one visits.
    struct Reach {
        Transform* ferry;
        float west = 1e9f, east = -1e9f;
    };
    Reach ferries[] = {{&world.find("FerryA")->transform()}, {&world.find("FerryB")->transform()}};
    run.sail(dt, limit, 4.0, [&] {
        const glm::vec3 f = circler->transform().forward();
        circled += turnedBetween(heading, f);
        heading = f;
        for (Reach& r : ferries) {
            r.west = std::min(r.west, r.ferry->position().x);
            r.east = std::max(r.east, r.ferry->position().x);
        }
        if (wokenAt < 0.0 && workboat->enabled()) wokenAt = run.now();
        workboatRange = std::max(workboatRange, flatDistance(workboat->transform().position(), moored));
        if (launch->index != launchAt) ++launchLegs, launchAt = launch->index;
        if (workboat->index != workboatAt) ++workboatLegs, workboatAt = workboat->index;
    });
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_EQ(run.lowestHull, 1.0f) << "the autopilot's course keeps clear of the traffic";


    // The circler turned full circles to starboard while the lever was ahead.
    EXPECT_GT(circled, 720.0f);
    // The workboat woke when the ship passed the harbour mouth, was freed by the lever and sailed.
    ASSERT_GE(wokenAt, 0.0) << "the harbour mouth volume never woke the workboat";
    EXPECT_LT(wokenAt, run.parkedAt);
    EXPECT_TRUE(workboat->started());
    EXPECT_FALSE(workboat->retry);
    EXPECT_GT(workboatRange, 60.0f);
    EXPECT_GE(workboatLegs, 1) << "it reached its first waypoint";
    // The launch sailed its loop from the start, and nothing made any of them crash.
    EXPECT_GE(launchLegs, 4) << "a whole lap";
    // The ferries crossed the channel the ship sails up (x about 30 to 45 inside the harbour).
    for (const Reach& r : ferries) {
        EXPECT_LT(r.west, 0.0f) << r.ferry->gameObject().name();
        EXPECT_GT(r.east, 100.0f) << r.ferry->gameObject().name();
    }
    for (const BoatController* ship : {workboat, launch}) EXPECT_TRUE(ship->enabled()) << ship->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level4Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
