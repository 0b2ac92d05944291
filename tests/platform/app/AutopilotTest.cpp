// The autopilot sails a route with the real lever and wheel and stops on its last point.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/Buoyancy.h"

namespace hp::test {
namespace {

TEST(Autopilot, SailsTheRouteAndComesToRestOnItsLastPoint) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    // The route is added to the loaded sea as a second piece of scene text. loadText returns the
    // list of errors, so an empty list means that the route was accepted.
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute",
        "points": [[0, 0, 50], [40, 0, 90], [60, 0, 50]]}]}]})"),
              std::vector<std::string>{});
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    GameObject* ship = world.find("Player1");
    int passed = 0;
    // At most 50 * 120 = 6000 frames, so a ship that never arrives fails the assertion below and
    // does not hang the run.
    for (int i = 0; i < 50 * 120 && !pilot.arrived(); ++i) {
        world.frame();
        // nextPoint counts from 0. With three points the highest value expected is 2, which shows
        // that the pilot went on to the last point.
        passed = std::max(passed, pilot.nextPoint());
    }
    ASSERT_TRUE(pilot.arrived());
    EXPECT_EQ(passed, 2);
    const glm::vec3 at = ship->transform().position();
    // Measured over the water only, in x and z, because the height follows the waves. The last
    // point [60, 0, 50] gives the 60 and the 50.
    EXPECT_LT(glm::length(glm::vec2(at.x - 60.0f, at.z - 50.0f)), 3.0f);
    EXPECT_LT(glm::length(ship->getComponent<Rigidbody>()->velocity()), 0.5f);
}

// A point with a wait is come into slowly and the ship lies stopped on it, hands off the lever
// and wheel, for that long; then it sails on. Points without one are sailed through.
TEST(Autopilot, LiesStoppedAtAWaitingPointThenSailsOn) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    // The waits match the points by position: 0 for the first, 6 seconds for the second at z = 80.
    // The third has no entry.
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute",
        "points": [[0, 0, 40], [0, 0, 80], [0, 0, 130]], "waits": [0, 6]}]}]})"),
              std::vector<std::string>{});
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    GameObject* ship = world.find("Player1");
    const Rigidbody* body = ship->getComponent<Rigidbody>();
    // A time of -1 means that the event has not happened yet; the conditions in the loop test the
    // sign to record each moment once.
    double reachedAt = -1.0, leftAt = -1.0, fastestHeld = 0.0;
    for (int i = 0; i < 50 * 120 && !pilot.arrived(); ++i) {
        world.frame();
        const double now = world.engine().time().unscaledTime;
        const float z = ship->transform().position().z;
        // Over the water: the swell still heaves a ship lying stopped.
        const float speed = glm::length(glm::vec2(body->velocity().x, body->velocity().z));
        // Arrival is taken as 2.5 short of the point at z = 80, since the ship may come to rest
        // slightly before it.
        if (reachedAt < 0.0 && z > 77.5f) reachedAt = now;
        // Two seconds are allowed for losing the last of the speed, then the fastest moment is
        // kept until the ship is sent on. This runs before leftAt is set, so the frame of
        // departure is still measured.
        if (reachedAt >= 0.0 && now > reachedAt + 2.0 && leftAt < 0.0) fastestHeld = std::max<double>(fastestHeld, speed);
        // Index 2 is the third point, so the wait is over when the pilot first aims at it.
        if (reachedAt >= 0.0 && leftAt < 0.0 && pilot.nextPoint() == 2) leftAt = now;
    }
    ASSERT_TRUE(pilot.arrived());
    // Without these two checks a moment that never came would enter the subtraction below as -1.
    ASSERT_GE(reachedAt, 0.0);
    ASSERT_GE(leftAt, 0.0);
    // The tolerance of one second is needed because the clock starts at z = 77.5, not at the
    // moment the pilot begins its wait.
    EXPECT_NEAR(leftAt - reachedAt, 6.0, 1.0);
    EXPECT_LT(fastestHeld, 0.5) << "lying stopped";
    EXPECT_GT(ship->transform().position().z, 127.0f);
}

TEST(Autopilot, ABadRouteIsReportedAtLoad) {
    registerGameClasses();
    TestWorld world;
    const std::pair<const char*, const char*> cases[] = {
        {R"("helm": "auto")", "case.json: Route: components[0].AutopilotRoute: helm: 'auto' is neither 'bearing' nor 'track'"},
        {R"("trimMost": -0.1)", "case.json: Route: components[0].AutopilotRoute: trimMost: must be from 0 to 1 (of the wheel)"},
    };
    // Each field is put into a route that is otherwise complete, so the one expected line can only
    // come from that field. Both cases share a world, and loadText must return the errors of its
    // own call only.
    for (const auto& [field, error] : cases) {
        const std::string json = std::string(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute", )") +
                                 field + R"(, "points": [[0, 0, 50]]}]}]})";
        EXPECT_EQ(world.loadText(json), std::vector<std::string>{error});
    }
}

// The track helmsman sails through every point of a dog-leg, on the line, whether the hull
// grips the water or slides; the bearing helmsman would cut each corner.
struct Grip {
    const char* name;
    float lateralDrag, yawDrag, yawGrip;
};

class TrackHelm : public ::testing::TestWithParam<Grip> {};

// Keeps the closest approach to each point over the whole voyage, so cutting a corner shows up as
// a large distance. The legs go 24 sideways for 60 forward, about 22 degrees off straight, which
// makes the turn at the second point about 44 degrees.
TEST_P(TrackHelm, SailsThroughEveryPointOfADogLeg) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute",
        "helm": "track", "points": [[0, 0, 60], [24, 0, 120], [0, 0, 180], [0, 0, 220]]}]}]})"),
              std::vector<std::string>{});
    GameObject* ship = world.find("Player1");
    auto* hull = ship->getComponent<Buoyancy>();
    // Set after the scene has loaded, which would otherwise supply the values, and before the
    // first frame, so the whole voyage uses one hull.
    hull->lateralDrag = GetParam().lateralDrag;
    hull->yawDrag = GetParam().yawDrag;
    hull->yawGrip = GetParam().yawGrip;
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    // The route's points again as x and z, without the height; a change to the JSON above has to
    // be made here too.
    const std::vector<glm::vec2> points{{0, 60}, {24, 120}, {0, 180}, {0, 220}};
    // Starts far beyond any distance on this route, so the first frame replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    for (int i = 0; i < 50 * 120 && !pilot.arrived(); ++i) {
        world.frame();
        const glm::vec3 at = ship->transform().position();
        for (std::size_t p = 0; p < points.size(); ++p)
            closest[p] = std::min(closest[p], glm::length(glm::vec2(at.x, at.z) - points[p]));
    }
    ASSERT_TRUE(pilot.arrived());
    for (std::size_t p = 0; p < points.size(); ++p) EXPECT_LT(closest[p], 3.0f) << "point " << p + 1;
}

INSTANTIATE_TEST_SUITE_P(Hulls, TrackHelm,
                         ::testing::Values(Grip{"Sliding", 0.0f, 0.0f, 0.0f}, Grip{"Keeled", 0.5f, 50.0f, 0.008f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hp::test
