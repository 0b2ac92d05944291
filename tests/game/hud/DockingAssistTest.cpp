// The docking assist's prediction: where a ship coasting with the lever at neutral comes to rest,
// held against the real ship on the trial water, and what that rest means in the berth.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/hud/DockingAssist.h"
#include "game/ship/BoatController.h"
#include "platform/app/InputScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"

namespace hp::test {
namespace {

using Verdict = DockingAssist::Verdict;

// The launch's and the trawler's handling as their templates ship them.
struct Handling {
    const char* ship;
    glm::vec2 size; // beam, length, m
    float mass, drag;
};
constexpr Handling kLaunch{"Player1", {2.2f, 5.6f}, 5.0f, 2.0f};
constexpr Handling kTrawler{"Player4", {3.2f, 8.8f}, 20.0f, 2.0f};

Verdict predict(const Handling& h, glm::vec2 at, float degrees, float speed, float thrust) {
    const float a = glm::radians(degrees);
    const glm::vec2 ahead{std::sin(a), std::cos(a)};
    DockingAssist::Hull hull;
    hull.heading = a;
    hull.size = h.size;
    hull.position = DockingAssist::restingPoint(at, ahead, ahead * speed, thrust, h.mass, h.drag, 100.0f, 0.005f, 0.02f);
    return DockingAssist::judge(DockingAssist::Berth{}, hull);
}

TEST(DockingAssist, JudgesWhereTheShipWillComeToRest) {
    struct Case {
        const char* what;
        const Handling* ship;
        glm::vec2 at; // the hull's centre in the berth's frame, m
        float degrees, speed, thrust;
        Verdict want;
    };
    const Case cases[] = {
        {"full ahead at the mouth runs on into the back wall", &kLaunch, {0, -8}, 0, 10.0f, 100.0f, Verdict::Strikes},
        {"slow but still driving ahead runs on into the back wall", &kLaunch, {0, 0}, 0, 0.5f, 100.0f, Verdict::Strikes},
        {"slow and aligned comes to rest past the parking line", &kLaunch, {0, 2.5f}, 0, 1.0f, 0.0f, Verdict::Inside},
        {"slow and aligned a big hull too", &kTrawler, {0, 1.0f}, 0, 1.2f, 0.0f, Verdict::Inside},
        {"slow and aligned far out stops short", &kLaunch, {0, -20}, 0, 1.0f, 0.0f, Verdict::Short},
        {"slow, aligned but along a wall strikes it", &kLaunch, {4.3f, 2.5f}, 0, 1.0f, 0.0f, Verdict::Strikes},
        {"slow and crosswise, a big hull sticks out past a wall", &kTrawler, {1.5f, 3.0f}, 70, 0.3f, 0.0f, Verdict::Strikes},
        {"slow and angled in the mouth, a quarter catches the wall's end", &kLaunch, {-3.0f, -6.5f}, 35, 1.0f, 0.0f, Verdict::Strikes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(predict(*c.ship, c.at, c.degrees, c.speed, c.thrust), c.want);
    }
}

// The real ship on the trial water, lever and wheel through the real input path: the point the
// assist predicts the moment the lever goes to neutral is where the ship comes to rest.
TEST(DockingAssist, PredictsWhereTheRealShipComesToRest) {
    for (const char* ship : {"Player1", "Player4"}) {
        SCOPED_TRACE(ship);
        registerGameClasses();
        TestWorld world;
        world.load("SeaTrial");
        GameObject* go = world.find("Player1");
        if (std::string(ship) != "Player1") {
            world.engine().destroyImmediate(*go);
            go = world.loader().instantiate(ship, {0.0f, 0.3f, 0.0f}, glm::quat(1, 0, 0, 0));
        }
        InputScriptPlayer hands(world.engine(), world.input(), world.host().ui(), std::vector<InputCommand>{});
        auto lever = [&](float v) {
            InputCommand c;
            c.kind = InputCommand::Kind::Lever;
            c.value = v;
            hands.perform(c);
        };
        world.advance(3.0); // afloat and still
        lever(1.0f);
        world.advance(4.0);
        lever(0.5f);
        world.frame();

        const auto* body = go->getComponent<Rigidbody>();
        const auto* boat = go->getComponent<BoatController>();
        auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
        const glm::vec2 from = flat(go->transform().position());
        const glm::vec3 f = go->transform().forward();
        const glm::vec2 predicted =
            DockingAssist::restingPoint(from, glm::normalize(flat(f)), flat(body->velocity()), boat->accel, body->mass,
                                        body->drag, boat->m_FinalSpeed, boat->m_InertiaFactor, Time::fixedDeltaTime());
        const float speed = glm::length(flat(body->velocity()));
        for (int i = 0; i < 60 * 60 && glm::length(flat(body->velocity())) > 0.05f; ++i) world.frame();
        const glm::vec2 rest = flat(go->transform().position());
        const float coast = glm::length(rest - from);
        std::printf("%s coasts %.1f m from %.1f m/s; predicted %.2f m off\n", ship, coast, speed,
                    glm::length(predicted - rest));
        ASSERT_GT(coast, 5.0f) << "the ship had way on";
        EXPECT_LT(glm::length(predicted - rest), 0.1f * coast) << "coasted " << coast << " m";
    }
}

} // namespace
} // namespace hp::test
