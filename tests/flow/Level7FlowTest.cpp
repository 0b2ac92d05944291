// Level 7 played end to end: the autopilot sails the channel under the cliff works, and each
// piece up on the cliffs swings, slides, rises, appears or vanishes only once the bow has
// crossed its cue on the water; the bystanders are animated; the ship parks with fuel left.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "SailedLevel.h"
#include "game/hud/IngameUiManager.h"

namespace hp::test {
namespace {

// A piece that moves: where it must come to rest, and the cue on the water that sets it off.
struct Moving {
    const char* piece;
    const char* cue;
    glm::vec3 end;
};
const Moving kMoving[] = {
    {"platform1_1", "PlankCue", {-74.77985f, 93.3774f, -4.252806f}},
    {"platform2_2", "PlankCue", {-65.0f, 95.0f, -5.790123f}},
    {"curveanim", "CurveCue", {9.047461f, 85.91605f, -4.786154f}},
    {"curveLeft2", "JibOutCue", {67.234f, 61.29729f, -4.735123f}},
    {"curveRight2", "HoistCue", {69.98221f, 115.0199f, -5.111698f}},
    {"curveRot", "JibOutCue", {91.03265f, 47.7346f, -4.831588f}}, // out over the water, then back
    {"cubemove", "BlockCue", {112.2627f, 60.71103f, -4.770049f}},
    {"platform2", "PlatformCue", {140.0f, 52.40697f, -5.0f}},
    {"platform5", "PlatformCue", {158.0f, 51.57875f, -5.0f}},
};

// A piece that appears or vanishes: how it starts, and its cue.
struct Shown {
    const char* piece;
    const char* cue;
    bool atStart;
};
const Shown kShown[] = {
    {"curve2_1", "PinkCue", false},   {"circleround", "HoopCue", true}, {"circleround2", "HoopCue", false},
    {"PinkCurve1_2", "HoopCue", false}, {"ramp", "RampCue", false},     {"platform3_anim", "LastCue", true},
};

class Level7Flow : public ::testing::TestWithParam<int> {};

TEST_P(Level7Flow, TheWorksComeAliveAsTheShipPassesAndItParks) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SailedLevel run;
    ASSERT_NO_FATAL_FAILURE(run.open(7, 6));
    TestWorld& world = run.world;
    GameObject* player = world.engine().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Transform* bow = player->transform().find("front wheel");
    ASSERT_NE(bow, nullptr);
    auto cueX = [&](const char* cue) {
        const GameObject* c = world.find(std::string("WorksCues/") + cue);
        return c ? c->transform().position().x : 1e9f;
    };

    struct Watch {
        Ref<GameObject> piece;
        glm::vec3 start{};
        float bowX = 1e9f; ///< where the bow was when the piece first changed
    };
    std::vector<Watch> moving, shown;
    for (const Moving& m : kMoving) {
        GameObject* p = world.engine().findAny(m.piece);
        ASSERT_NE(p, nullptr) << m.piece;
        moving.push_back({Ref<GameObject>(p), p->transform().position()});
    }
    for (const Shown& s : kShown) {
        GameObject* p = world.engine().findAny(s.piece);
        ASSERT_NE(p, nullptr) << s.piece;
        EXPECT_EQ(p->activeSelf(), s.atStart) << s.piece;
        shown.push_back({Ref<GameObject>(p)});
    }

    float jibReach = -1e9f;
    GameObject* jib = moving[5].piece.get();
    run.sail(dt, 140.0, 3.0, [&] {
        const float x = bow->position().x;
        for (Watch& w : moving)
            if (w.bowX > 1e8f && glm::length(w.piece->transform().position() - w.start) > 0.01f) w.bowX = x;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].bowX > 1e8f && shown[i].piece->activeSelf() != kShown[i].atStart) shown[i].bowX = x;
        jibReach = std::max(jibReach, jib->transform().position().z);
    });
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
    EXPECT_EQ(run.lowestHull, 1.0f) << "the channel is clear of the cliffs";

    // Each piece stirred only once the bow had reached its cue (the volume is 6 m deep), and
    // came to rest where its set piece sends it.
    for (std::size_t i = 0; i < moving.size(); ++i) {
        SCOPED_TRACE(kMoving[i].piece);
        EXPECT_GE(moving[i].bowX, cueX(kMoving[i].cue) - 3.5f);
        EXPECT_LT(glm::length(moving[i].piece->transform().position() - kMoving[i].end), 0.01f);
    }
    EXPECT_GT(jibReach, 40.0f) << "the jib ran out over the channel before it was pulled back";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(kShown[i].piece);
        EXPECT_GE(shown[i].bowX, cueX(kShown[i].cue) - 3.5f);
        EXPECT_LT(shown[i].bowX, 1e8f) << "never changed";
    }

    // The bystanders took up the poses their selectors chose.
    int posing = 0;
    for (const char* name : {"Watcher1", "Watcher2", "Worker1", "QuayWaver1", "QuayWaver2", "QuayWalker"}) {
        const GameObject* b = world.find(std::string("Bystanders/") + name);
        ASSERT_NE(b, nullptr) << name;
        const auto* anim = b->getComponent<Animator>();
        ASSERT_NE(anim, nullptr) << name;
        if (!anim->isInState("Stand")) ++posing;
    }
    EXPECT_EQ(posing, 6);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Level7Flow, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
} // namespace hp::test
