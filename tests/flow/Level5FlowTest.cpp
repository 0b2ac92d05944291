// Level 5 played end to end: the autopilot sails through the swing gate in the sea wall, between
// the caissons that slide aside at the canal mouth, under the flashing boom in one of its dark
// spells, under the lift span that the "StartAnimation" volume raises and over the pontoon that
// sinks with it, and parks. Every one of them must have cleared the way before the bow got there.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/setpieces/BridgeAnimation.h"

namespace hp::test {
namespace {

// Yaw of the gate's hinge in (-180, 180]: 0 shut, -90 open.
float yaw(const Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The obstacles are timed against the level's own clock, so the clear passage must hold at the
// frame rates a player's machine may run at, not only the fixed headless one.
class Level5Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level5Flow, EveryObstacleClearsBeforeTheBowAndTheShipParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(5, 4));
    TestWorld& world = run.world;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Transform* bow = player->transform().find("front wheel");
    const Transform* stern = player->transform().find("rear wheel");
    ASSERT_TRUE(bow && stern);

    const Transform& hinge = world.find("SeaWall/Gate/Hinge")->transform();
    const Transform& gate = world.find("SeaWall/Gate")->transform();
    const Transform& caissonW = world.find("Canal/CaissonWest")->transform();
    const Transform& caissonE = world.find("Canal/CaissonEast")->transform();
    const GameObject* boom = world.find("Canal/FlashBoom/Boom");
    const Transform& boomAt = world.find("Canal/FlashBoom")->transform();
    const Transform& spanW = world.find("Canal/SpanWest")->transform();
    const Transform& spanE = world.find("Canal/SpanEast")->transform();
    const Transform& pontoon = world.find("Canal/Pontoon")->transform();
    ASSERT_NE(boom, nullptr);
    const float spanStart = spanW.position().y, pontoonStart = pontoon.position().y;
    const float spanZ = spanW.position().z - 3.0f; // its south face
    const float caissonZ = caissonW.position().z - 1.5f;

    const double limit = 150.0;
    float gateAtBow = 1e9f, caissonAtBow = -1.0f, spanAtBow = -1.0f, pontoonAtBow = 1e9f;
    bool boomWasUpOverShip = false, boomSeenUp = false, boomSeenDown = false, underBoom = false;
    double boomPassedAt = -1.0;
    run.sail(dt, limit, 4.0, [&] {
        const float zb = bow->position().z, zs = stern->position().z;
        if (gateAtBow > 1e8f && zb >= gate.position().z - 0.2f) gateAtBow = yaw(hinge);
        if (caissonAtBow < 0.0f && zb >= caissonZ)
            caissonAtBow = std::min(-caissonW.position().x, caissonE.position().x);
        if (spanAtBow < 0.0f && zb >= spanZ) spanAtBow = std::min(spanW.position().y, spanE.position().y) - spanStart;
        if (pontoonAtBow > 1e8f && zb >= pontoon.position().z - 1.5f) pontoonAtBow = pontoon.position().y;
        // The hull spans bow to stern; the boom is 0.6 m thick.
        const bool over = zb >= boomAt.position().z - 0.5f && zs <= boomAt.position().z + 0.5f;
        if (over) underBoom = true;
        if (over && boom->activeSelf()) boomWasUpOverShip = true;
        if (boomPassedAt < 0.0) (boom->activeSelf() ? boomSeenUp : boomSeenDown) = true;
    });
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_EQ(run.lowestHull, 1.0f) << "nothing struck on the way";

    EXPECT_LT(gateAtBow, -80.0f) << "the gate stood open when the bow reached it";
    EXPECT_GT(caissonAtBow, 17.0f) << "both caissons were in their bastions";
    EXPECT_TRUE(underBoom);
    EXPECT_FALSE(boomWasUpOverShip) << "the boom flashed up over the ship";
    EXPECT_TRUE(boomSeenUp && boomSeenDown) << "the boom flashed before the ship got there";
    EXPECT_GT(spanAtBow, 2.5f) << "the span was raised before the bow got there";
    EXPECT_LT(pontoonAtBow, -1.5f) << "the pontoon had sunk before the bow got there";
    // One pass of the bridge's window: 5 s at 2 m/s up, 6 m/s down, then it stops.
    EXPECT_NEAR(spanW.position().y - spanStart, 10.0f, 0.15f);
    EXPECT_NEAR(pontoon.position().y - pontoonStart, -30.0f, 0.4f);
    EXPECT_FALSE(BridgeAnimation::is_animating);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level5Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
