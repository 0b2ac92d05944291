// Level 6 played end to end: the autopilot crosses the bay as night falls, between lit buoys
// whose odd and even lights flash in turn, round the reef whose lighthouse lamp turns, through
// the captain's heavy-eyed blink and into the lit harbour's berth.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/camera/mainCam.h"
#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "platform/render/Light.h"
#include "platform/render/Sky.h"

namespace hp::test {
namespace {

// When a blinking light was first seen lit and how long it was lit in all.
struct Flashes {
    const Light* light = nullptr;
    double first = -1.0, lit = 0.0;
    int count = 0;
    bool was = false;
    void add(double now, float dt) {
        const bool on = light->isActiveAndEnabled();
        if (on && !was) {
            ++count;
            if (first < 0.0) first = now;
        }
        if (on) lit += dt;
        was = on;
    }
};

// Nothing here is timed against the ship, but the lights keep the level's clock: check both rates.
class Level6Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level6Flow, TheAutopilotCrossesInTheDarkReadingTheLightsAndParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(6, 5));
    TestWorld& world = run.world;
    IngameUiManager* hud = run.hud;
    const mainCam* dusk = world.find("NightFall")->getComponent<mainCam>();
    Sky* sky = world.find("Sky")->getComponent<Sky>();
    const Transform& lamp = world.find("Reef/Lighthouse/Lamp")->transform();
    const Image* cover = hud->blackBG ? hud->blackBG->getComponent<Image>() : nullptr;
    ASSERT_TRUE(dusk && sky && cover);
    Flashes odd{world.find("Channel/Red1")->getComponent<Light>()};
    Flashes even{world.find("Channel/Green1")->getComponent<Light>()};
    ASSERT_TRUE(odd.light && even.light);

    const double limit = 160.0;
    float duskTint = -1.0f, darkest = 0.0f, lampTurned = 0.0f;
    glm::vec3 lampFacing = lamp.forward();
    run.sail(dt, limit, 4.0, [&] {
        if (duskTint < 0.0f && run.now() > 1.0) duskTint = sky->material().color("_Tint").r;
        const glm::vec3 f = lamp.forward();
        lampTurned += glm::degrees(std::atan2(lampFacing.z * f.x - lampFacing.x * f.z, glm::dot(lampFacing, f)));
        lampFacing = f;
        odd.add(run.now(), dt);
        even.add(run.now(), dt);
        darkest = std::max(darkest, cover->color().a);
    });
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_EQ(run.lowestHull, 1.0f) << "no buoy, rock or quay struck in the dark";

    // Dusk at the start, night by the harbour: the sky's tint follows the turning dial down.
    EXPECT_GT(duskTint, 0.3f);
    EXPECT_LT(sky->material().color("_Tint").r, 0.02f);
    EXPECT_LT(dusk->xFactor, 0.02f);
    // Odd lights flash at once, even ones five seconds later; each is lit a tenth of a second
    // in every 5.1.
    EXPECT_LT(odd.first, 0.2);
    EXPECT_NEAR(even.first, 5.0, 0.15);
    for (const Flashes* l : {&odd, &even}) {
        EXPECT_NEAR(l->count, run.shownAt / 5.1, 2.0);
        EXPECT_NEAR(l->lit / l->count, 0.1, 0.04);
    }
    // The lighthouse lamp swept round at 40 degrees a second the whole way.
    EXPECT_NEAR(lampTurned / run.now(), 40.0, 1.0);
    // The blink went fully dark and the eyes opened again.
    EXPECT_EQ(world.find("EyesBlink"), nullptr);
    EXPECT_GT(darkest, 0.99f);
    EXPECT_LT(cover->color().a, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level6Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
