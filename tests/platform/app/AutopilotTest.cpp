// The autopilot sails a route with the real lever and wheel and stops on its last point.
#include <gtest/gtest.h>

#include "GameClasses.h"
#include "TestWorld.h"
#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "physics/Rigidbody.h"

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

} // namespace
} // namespace hp::test
