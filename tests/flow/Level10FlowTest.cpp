// Level 10 played end to end as shipped: the autopilot sails the whole regatta course, from the
// start line up the buoy lane, round the three turning marks past the spectators, under the
// finish bunting and into the berth. The course outlasts a full tank, so both fuel cans matter.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/AutopilotRoute.h"
#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/ship/BoatController.h"

namespace hp::test {
namespace {

constexpr float kTankSeconds = 1.0f / 0.007f; // a full tank at the steady burn

// The spectators' circlers follow the throttle and nothing else keeps its own clock here, so one
// frame rate is enough; the coarse one keeps the longest course within the run budget.
TEST(Level10Flow, AutopilotSailsTheRegattaOnTwoCansAndParks) {
    const float dt = 1.0f / 30.0f;

    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(10, 8));
    TestWorld& world = run.world;
    IngameUiManager* hud = run.hud;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(BoatController::_BM.get(), player->getComponent<BoatController>()) << "no spectator took the lever";
    const AutopilotRoute* route = AutopilotRoute::active();
    ASSERT_NE(route, nullptr);

    // The course: the longest in the game, in metres along the route.
    float length = 0.0f;
    for (std::size_t i = 1; i < route->points.size(); ++i) length += glm::length(route->points[i] - route->points[i - 1]);
    EXPECT_GT(length, 1100.0f);
    EXPECT_GT(length / route->cruiseSpeed, kTankSeconds) << "one tank would not carry the ship round";

    struct Watched {
        const char* path;
        Transform* t = nullptr;
        glm::vec3 at{};
        float moved = 0.0f;
    };
    Watched spectators[] = {{"Spectators/SpectatorA"}, {"Spectators/SpectatorC"}, {"Spectators/CirclerA"}, {"Spectators/CirclerB"}};
    for (Watched& w : spectators) {
        GameObject* g = world.find(w.path);
        ASSERT_NE(g, nullptr) << w.path;
        w.t = &g->transform();
        w.at = w.t->position();
    }
    const glm::vec3 startLine = world.find("Start/StartPort")->transform().position();
    const glm::vec3 finishLine = world.find("Harbour/FinishWest")->transform().position();

    double startedAt = -1.0, finishedAt = -1.0;
    float lowestFuel = 1.0f, last = 1.0f;
    int refills = 0;
    run.sail(dt, 200.0, 4.0, [&] {
        const glm::vec3 p = player->transform().position();
        if (startedAt < 0.0 && p.z > startLine.z) startedAt = run.now();
        if (finishedAt < 0.0 && p.z > finishLine.z) finishedAt = run.now();
        if (hud->newValue > last + 0.05f) ++refills;
        last = hud->newValue;
        lowestFuel = std::min(lowestFuel, hud->newValue);
        for (Watched& w : spectators) {
            const glm::vec3 d = w.t->position() - w.at;
            w.moved = std::max(w.moved, glm::length(glm::vec2(d.x, d.z)));
        }
    });

    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_GT(run.parkedAt, kTankSeconds) << "a course longer than a tank";
    EXPECT_EQ(refills, 2) << "both cans were on the autopilot's line";
    EXPECT_GT(lowestFuel, 0.3f) << "the cans sit where the tank still has a margin";
    EXPECT_EQ(run.lowestHull, 1.0f) << "no mark, pylon, spectator or quay struck";
    EXPECT_EQ(GameStore::getInt("TotalLevelUnlocked"), 8) << "the last level unlocks nothing";

    // Through the start line first and the finish line last.
    ASSERT_GE(startedAt, 0.0);
    ASSERT_GE(finishedAt, 0.0);
    EXPECT_LT(startedAt, 10.0);
    EXPECT_LT(finishedAt, run.parkedAt);
    EXPECT_GT(finishedAt, 0.8 * run.parkedAt);

    // The moored spectators stayed at anchor; the circlers ran rings while the ship sailed.
    EXPECT_LT(spectators[0].moved, 1.0f);
    EXPECT_LT(spectators[1].moved, 1.0f);
    EXPECT_GT(spectators[2].moved, 20.0f);
    EXPECT_GT(spectators[3].moved, 20.0f);
}

} // namespace
} // namespace hp::test
