// Level 8 played end to end: the autopilot nudges the keeper's bell buoy (the signal tower
// topples and brings the footbridge down), lies stopped on the ship lift, is carried up, over
// the dam and down again, sails out through the exit boom and parks with fuel left.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "game/setpieces/Loopmove.h"

namespace hp::test {
namespace {

float angleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

class Level8Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level8Flow, TheLiftCarriesTheShipOverTheDamAndItParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(8, 7));
    TestWorld& world = run.world;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    GameObject* carriage = world.find("Lock/ShipLift/Carriage");
    GameObject* boom = world.find("Lock/BoomHinge/ExitBoom");
    GameObject* weight = world.find("Lock/Flashend");
    GameObject* circle = world.find("Lock/SignalPost/Circle/circleround");
    GameObject* spanA = world.find("Lock/BridgeSpanA");
    GameObject* spanB = world.find("Lock/BridgeSpanB");
    Ref<GameObject> bell(world.find("Lock/BellBuoy"));
    ASSERT_TRUE(carriage && boom && weight && circle && spanA && spanB && bell);
    auto* lift = carriage->getComponent<Loopmove>();
    ASSERT_FALSE(lift->enabled()) << "the lift sleeps until the ship is on it";
    const float crest = spanA->transform().position().y;

    double liftedAt = -1.0;
    float highest = -1e9f, carriedFrom = 0.0f, carriedTo = 0.0f;
    bool rodeTheCarriage = false, boomOpenBeforeBow = true;
    run.sail(dt, 150.0, 3.0, [&] {
        const Transform& t = player->transform();
        if (t.parent() == &carriage->transform()) {
            if (!rodeTheCarriage) carriedFrom = t.position().z;
            rodeTheCarriage = true;
            carriedTo = t.position().z;
        }
        if (t.position().y > highest) highest = t.position().y;
        if (liftedAt < 0.0 && t.position().y > 2.0f) liftedAt = run.now();
        // The boom's barrier is off by the time the bow comes within a ship's length of it.
        if (std::abs(t.position().z - boom->transform().position().z) < 6.0f &&
            boom->getComponent<Collider>()->enabled())
            boomOpenBeforeBow = false;
    });
    RecordProperty("hullLeft", std::to_string(run.lowestHull));
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    // The bell buoy (0.2) and one touch of the deck's fenders (0.3), no more: the ride is smooth.
    EXPECT_NEAR(run.lowestHull, 0.5f, 1e-4f);

    // Carried: lifted clear of the water, over the dam (z -154) while a child of the carriage,
    // and the lift ran its path once and went back to sleep.
    EXPECT_TRUE(rodeTheCarriage);
    EXPECT_GT(highest, 3.5f);
    EXPECT_LT(carriedFrom, -165.0f);
    EXPECT_GT(carriedTo, -145.0f); // its stern clear of the dam's north face
    EXPECT_EQ(player->transform().parent(), nullptr) << "set down and let go";
    EXPECT_FALSE(lift->enabled());
    EXPECT_LT(glm::length(carriage->transform().position() - world.find("Lock/ShipLift/StopLowNorth")->transform().position()), 0.3f);

    // The bow's nudge: the buoy is gone, the tower lies toppled, the capstan turned, and the
    // tower's fall freed both bridge spans, which dropped onto the weir.
    EXPECT_FALSE(bell) << "struck buoys are taken away";
    EXPECT_LT(angleGap(world.find("Lock/Fallobj")->transform().eulerAngles().z, 84.0f), 1.0f);
    EXPECT_LT(angleGap(world.find("Lock/Capstan")->transform().eulerAngles().y, -90.0f), 1.0f);
    EXPECT_LT(spanA->transform().position().y, crest - 2.0f);
    EXPECT_LT(spanB->transform().position().y, crest - 2.0f);

    // The exit: the boom lifted and its barrier went off before the bow came, the weight fell
    // into its well and was caught there, the signal disc tipped and the red lamps went out.
    EXPECT_TRUE(boomOpenBeforeBow);
    EXPECT_LT(angleGap(world.find("Lock/BoomHinge")->transform().eulerAngles().z, 80.0f), 1.0f);
    EXPECT_TRUE(weight->getComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(weight->transform().position().y, 12.0f);
    EXPECT_EQ(circle->transform().parent(), nullptr);
    EXPECT_LT(angleGap(circle->transform().localEulerAngles().x, 330.0f), 1.0f);
    EXPECT_FALSE(world.engine().findAny("StopLamps")->activeSelf());
    EXPECT_FALSE(world.find("Lock/ExitGate")->getComponent<Collider>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level8Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
