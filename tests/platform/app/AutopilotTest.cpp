// The autopilot sails a route with the real lever and wheel and stops on its last point.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "platform/physics/Rigidbody.h"

namespace hp::test {
namespace {

TEST(Autopilot, SailsTheRouteAndComesToRestOnItsLastPoint) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute",
        "points": [[0, 0, 50], [40, 0, 90], [60, 0, 50]]}]}]})"),
              std::vector<std::string>{});
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    GameObject* ship = world.find("Player1");
    int passed = 0;
    for (int i = 0; i < 50 * 120 && !pilot.arrived(); ++i) {
        world.frame();
        passed = std::max(passed, pilot.nextPoint());
    }
    ASSERT_TRUE(pilot.arrived());
    EXPECT_EQ(passed, 2);
    const glm::vec3 at = ship->transform().position();
    EXPECT_LT(glm::length(glm::vec2(at.x - 60.0f, at.z - 50.0f)), 3.0f);
    EXPECT_LT(glm::length(ship->getComponent<Rigidbody>()->velocity()), 0.5f);
}

// A point with a wait is come into slowly and the ship lies stopped on it, hands off the lever
// and wheel, for that long; then it sails on. Points without one are sailed through.
TEST(Autopilot, LiesStoppedAtAWaitingPointThenSailsOn) {
    registerGameClasses();
    TestWorld world;
    world.load("SeaTrial");
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "Route", "components": [{"type": "AutopilotRoute",
        "points": [[0, 0, 40], [0, 0, 80], [0, 0, 130]], "waits": [0, 6]}]}]})"),
              std::vector<std::string>{});
    InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), {});
    Autopilot pilot(world.engine(), hands);
    GameObject* ship = world.find("Player1");
    const Rigidbody* body = ship->getComponent<Rigidbody>();
    double reachedAt = -1.0, leftAt = -1.0, fastestHeld = 0.0;
    for (int i = 0; i < 50 * 120 && !pilot.arrived(); ++i) {
        world.frame();
        const double now = world.engine().time().unscaledTime;
        const float z = ship->transform().position().z;
        const float speed = glm::length(body->velocity());
        if (reachedAt < 0.0 && z > 77.5f) reachedAt = now;
        if (reachedAt >= 0.0 && now > reachedAt + 2.0 && leftAt < 0.0) fastestHeld = std::max<double>(fastestHeld, speed);
        if (reachedAt >= 0.0 && leftAt < 0.0 && pilot.nextPoint() == 2) leftAt = now;
    }
    ASSERT_TRUE(pilot.arrived());
    ASSERT_GE(reachedAt, 0.0);
    ASSERT_GE(leftAt, 0.0);
    EXPECT_NEAR(leftAt - reachedAt, 6.0, 1.0);
    EXPECT_LT(fastestHeld, 0.5) << "lying stopped";
    EXPECT_GT(ship->transform().position().z, 127.0f);
}

} // namespace
} // namespace hp::test
