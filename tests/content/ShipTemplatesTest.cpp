// Each shipped vessel on a calm sea with the real lever and wheel: it floats where its hull
// says, settles down, cruises within the speed of its class and heels within reason in a turn.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "game/ship/BoatController.h"
#include "platform/ui/Slider.h"
#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"

namespace hp::test {
namespace {

struct Vessel {
    const char* name;
    float slowest, fastest; ///< the cruising band of its class, m/s
};

std::ostream& operator<<(std::ostream& os, const Vessel& v) { return os << v.name; }

// A calm sea, the throttle lever, the wheel and the ship.
std::string calmSea(const char* ship) {
    return std::string(R"({"objects": [
        {"name": "Ocean", "components": [{"type": "OceanSurface", "scale": 1}]},
        {"name": "HUD", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "MainViewScroll", "components": [
                {"type": "RectTransform", "sizeDelta": [90, 320]}, {"type": "Image"},
                {"type": "Slider", "direction": "BottomToTop", "value": 0.5,
                 "onValueChanged": [{"target": "HUD/MainViewScroll", "method": "HandleInput"}]},
                {"type": "InputAxisScrollbar", "axis": "Vertical"}]},
            {"name": "SteeringWheel", "components": [
                {"type": "RectTransform", "sizeDelta": [260, 260]}, {"type": "Image"}, {"type": "SteeringWheel"}]}]},
        {"template": ")") + ship + R"(", "position": [0, 0.3, 0]}]})";
}

class ShipTemplate : public ::testing::TestWithParam<Vessel> {
protected:
    void SetUp() override {
        registerGameClasses();
        ASSERT_EQ(world.loadText(calmSea(GetParam().name)), std::vector<std::string>{});
        world.frame();
        ship = world.find(GetParam().name);
        ASSERT_NE(ship, nullptr);
        body = ship->getComponent<Rigidbody>();
        buoyancy = ship->getComponent<Buoyancy>();
        sea = world.find("Ocean")->getComponent<OceanSurface>();
        lever = world.find("HUD/MainViewScroll")->getComponent<Slider>();
        ASSERT_TRUE(body && buoyancy && sea && lever);
    }

    float speed() const { return glm::length(glm::vec2(body->velocity().x, body->velocity().z)); }
    float tiltDegrees() const {
        return glm::degrees(std::acos(std::clamp(ship->transform().up().y, -1.0f, 1.0f)));
    }
    /// How far the probes lie under the water on average, m.
    float draught() const {
        float sum = 0.0f;
        for (const glm::vec3& local : buoyancy->probes) {
            const glm::vec3 p = ship->transform().transformPoint(local);
            sum += sea->heightAt(p.x, p.z) - p.y;
        }
        return sum / static_cast<float>(buoyancy->probes.size());
    }

    /// Settles, then checks the draught stays shallow and steady and the deck level.
    void floatsLevel();

    TestWorld world;
    GameObject* ship = nullptr;
    Rigidbody* body = nullptr;
    Buoyancy* buoyancy = nullptr;
    OceanSurface* sea = nullptr;
    Slider* lever = nullptr;
};

void ShipTemplate::floatsLevel() {
    world.advance(6.0); // settle from the spawn height
    // Two spells of five seconds: the same mean draught in both means it has stopped settling.
    float mean[2] = {0.0f, 0.0f}, lo = 1e9f, hi = -1e9f, tilt = 0.0f;
    constexpr int kSteps = 250;
    for (float& m : mean) {
        for (int i = 0; i < kSteps; ++i) {
            world.frame();
            const float d = draught();
            lo = std::min(lo, d);
            hi = std::max(hi, d);
            m += d / kSteps;
            tilt = std::max(tilt, tiltDegrees());
        }
    }
    std::cout << GetParam().name << ": draught " << mean[1] << " m (" << lo << " .. " << hi << "), tilt " << tilt
              << " deg\n";
    EXPECT_GT(mean[1], 0.15f);
    EXPECT_LT(mean[1], 0.4f);
    EXPECT_NEAR(mean[0], mean[1], 0.02f);
    EXPECT_GT(lo, 0.05f);              // the swell never lifts it out
    EXPECT_LT(hi, buoyancy->maxDepth); // nor pushes it under
    EXPECT_LT(tilt, 5.0f);
}

TEST_P(ShipTemplate, FloatsLevelAtAShallowSteadyDraught) { floatsLevel(); }

TEST_P(ShipTemplate, FullAheadCruisesInItsClassAndHeelsModeratelyInATurn) {
    world.advance(3.0);
    lever->setValue(1.0f);
    world.advance(14.0);
    const float cruise = speed();
    std::cout << GetParam().name << ": cruise " << cruise << " m/s\n";
    EXPECT_GT(cruise, GetParam().slowest);
    EXPECT_LT(cruise, GetParam().fastest);
    EXPECT_GT(glm::dot(ship->transform().forward(), glm::vec3(0, 0, 1)), 0.99f); // straight ahead

    world.input().keyDown(Key::D);
    float heel = 0.0f;
    for (int i = 0; i < 300; ++i) {
        world.frame();
        heel = std::max(heel, tiltDegrees());
    }
    world.input().keyUp(Key::D);
    const float turned = glm::degrees(std::acos(std::clamp(ship->transform().forward().z, -1.0f, 1.0f)));
    std::cout << GetParam().name << ": heel " << heel << " deg, turned " << turned << " deg in 6 s\n";
    EXPECT_LT(heel, 15.0f);
    EXPECT_GT(turned, 30.0f); // every ship answers the wheel
}

// Striking a buoy throws the ship's own sparks where the hulls met.
TEST_P(ShipTemplate, AStrikeThrowsSparksAtTheContact) {
    world.advance(2.0);
    GameObject& buoy = world.engine().createObject("Buoy");
    buoy.setTag("Bouy");
    buoy.transform().setPosition(ship->transform().position() + 25.0f * ship->transform().forward());
    buoy.addComponent<BoxCollider>().size = {6.0f, 4.0f, 2.0f};
    const Ref<GameObject> struck(&buoy);
    const glm::vec3 buoyAt = buoy.transform().position();
    lever->setValue(1.0f);
    for (int i = 0; i < 1000 && struck; ++i) world.frame();
    ASSERT_FALSE(struck) << "the ship never reached the buoy";
    const Transform* sparks = ship->transform().find("StrikeSparks");
    ASSERT_NE(sparks, nullptr);
    const auto* fx = sparks->gameObject().getComponent<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    EXPECT_LT(glm::length(sparks->position() - buoyAt), 6.0f) << "where the hulls met";
    world.frame();
    EXPECT_GT(fx->particleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShipTemplate,
                         ::testing::Values(Vessel{"Player1", 8, 12},   // harbour launch
                                           Vessel{"Player2", 11, 15},  // pilot boat: fastest
                                           Vessel{"Player3", 8, 11},   // motor yacht
                                           Vessel{"Player4", 6, 8.5f}, // trawler: slowest
                                           Vessel{"Player5", 7, 10}),  // tug
                         [](const auto& info) { return std::string(info.param.name); });

// The computer boats of the levels float by the same rule. The launch sails off straight at once
// (its template's only waypoint is itself); the others wait for a throttle nobody moves.
class TrafficTemplate : public ShipTemplate {};

TEST_P(TrafficTemplate, FloatsLevelAtAShallowSteadyDraught) { floatsLevel(); }

INSTANTIATE_TEST_SUITE_P(Shipped, TrafficTemplate,
                         ::testing::Values(Vessel{"MotorBoat", 0, 0}, Vessel{"Ferry", 0, 0}, Vessel{"Launch", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hp::test
