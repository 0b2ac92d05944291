// Level 9 played end to end as shipped: the autopilot sails into the storm, up the wide buoy
// channel past the circling boat and the launch, through the harbour mouth as the swell dies,
// across both ferry lines under the lightning, and down the narrow slip between the finger
// quays into the berth.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/camera/CamSwitchManager.h"
#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/ship/AIBoatController.h"
#include "game/ship/BoatController.h"
#include "platform/water/OceanSurface.h"

namespace hp::test {
namespace {

// Degrees turned about the vertical, clockwise seen from above counting positive.
float turnedBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z));
}

// Each view's lightning is the first child of the view's object.
int lightningOn() {
    const CamSwitchManager* cams = CamSwitchManager::instance.get();
    int on = 0;
    for (const Ref<GameObject>& view : {cams->top_camera, cams->cabin_camera, cams->OrbitCamera, cams->CabinCanvas})
        on += view->transform().child(0)->gameObject().activeSelf();
    return on;
}

// The traffic and the storm keep their own clocks, so the clean passage must hold at the frame
// rates a player's machine may run at, not only the fixed headless one.
class Level9Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level9Flow, AutopilotSailsTheStormAndTrafficIntoTheSlipAndParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(9, 8));
    TestWorld& world = run.world;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(BoatController::_BM.get(), player->getComponent<BoatController>());
    const OceanSurface* ocean = world.find("Ocean")->getComponent<OceanSurface>();
    auto* circler = world.find("Circler")->getComponent<AIBoatController>();
    auto* launch = world.engine().findWithTag("smallAi")->getComponent<BoatController>();
    ASSERT_TRUE(ocean && circler && launch);
    const Transform& slipWest = world.find("Harbour/SlipWest")->transform();
    const Transform& slipEast = world.find("Harbour/SlipEast")->transform();

    double stormAt = -1.0, calmAgainAt = -1.0;
    float circled = 0.0f, seaInChannel = 0.0f, seaAtMouth = 0.0f;
    int lightningAtFerries = -1;
    float slipLeast = 1e9f; // the ship's closest approach to either finger quay's face, in the slip
    bool litInStorm = true;
    int launchLegs = 0, launchAt = launch->index;
    glm::vec3 heading = circler->transform().forward();
    struct Reach {
        Transform* ferry;
        float west = 1e9f, east = -1e9f;
    };
    Reach ferries[] = {{&world.find("Traffic/FerryA")->transform()}, {&world.find("Traffic/FerryB")->transform()}};
    run.sail(dt, 150.0, 4.0, [&] {
        const float scale = ocean->scale;
        if (stormAt < 0.0 && scale >= 5.0f) stormAt = run.now();
        if (stormAt >= 0.0 && calmAgainAt < 0.0 && scale <= 1.0f) calmAgainAt = run.now();
        if (stormAt >= 0.0 && calmAgainAt < 0.0 && scale >= 5.0f) litInStorm = litInStorm && lightningOn() == 4;

        const glm::vec3 p = player->transform().position();
        if (seaInChannel == 0.0f && p.z > -150.0f) seaInChannel = scale;
        if (seaAtMouth == 0.0f && p.z > 120.0f) seaAtMouth = scale;
        if (lightningAtFerries < 0 && p.z > 173.0f) lightningAtFerries = lightningOn();
        if (p.z > 282.0f && p.z < 318.0f)
            slipLeast = std::min({slipLeast, p.x - slipWest.position().x, slipEast.position().x - p.x});

        const glm::vec3 f = circler->transform().forward();
        circled += turnedBetween(heading, f);
        heading = f;
        for (Reach& r : ferries) {
            r.west = std::min(r.west, r.ferry->position().x);
            r.east = std::max(r.east, r.ferry->position().x);
        }
        if (launch->index != launchAt) ++launchLegs, launchAt = launch->index;
    });

    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_EQ(run.lowestHull, 1.0f) << "no buoy, boat, ferry or quay struck";
    EXPECT_EQ(GameStore::getInt("TotalLevelUnlocked"), 8) << "the unlock stops at level 8";

    // The storm: the sea up over the channel where the circler and the launch sail, down behind
    // the breakwater, and the lightning on over the harbour until the slip.
    ASSERT_GE(stormAt, 0.0) << "the sea never rose";
    ASSERT_GE(calmAgainAt, 0.0) << "the sea never calmed";
    EXPECT_TRUE(litInStorm);
    EXPECT_FLOAT_EQ(seaInChannel, 5.0f);
    EXPECT_FLOAT_EQ(seaAtMouth, 1.0f);
    EXPECT_EQ(lightningAtFerries, 4) << "still lightning while the ferries cross";
    EXPECT_LT(calmAgainAt, run.parkedAt);
    EXPECT_EQ(lightningOn(), 0);

    // The slip is tight: a lane of about 16 m between solid quays, which the ship sailed down.
    EXPECT_NEAR(slipEast.position().x - slipWest.position().x, 16.4f, 0.01f);
    EXPECT_GT(slipLeast, 2.0f) << "the hull stayed clear of the finger quays";
    EXPECT_LT(slipLeast, 9.0f) << "the ship was in the slip";

    // The traffic lived: the circler turned with the lever, the launch lapped its loop, the
    // ferries crossed the ship's track (x about 16 to 20 inside the harbour).
    EXPECT_GT(circled, 720.0f);
    EXPECT_GE(launchLegs, 4) << "a whole lap";
    EXPECT_TRUE(launch->enabled()) << "the launch never crashed";
    for (const Reach& r : ferries) {
        EXPECT_LT(r.west, -20.0f) << r.ferry->gameObject().name();
        EXPECT_GT(r.east, 80.0f) << r.ferry->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level9Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
