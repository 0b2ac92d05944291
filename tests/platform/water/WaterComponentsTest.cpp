// A hull afloat on the ocean surface through the real physics, and the path mover.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/PathMover.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

struct Motion {
    float meanFreeboard = 0; // hull height above the water under it
    float heaveRange = 0;    // metres between the highest and lowest hull height
    float maxTilt = 0;       // degrees of pitch or roll
};

class Water : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses();
        world.load("Sea");
        hull = world.find("Hull");
        sea = world.find("Ocean")->getComponent<OceanSurface>();
    }

    Motion sail(float seconds, float settle = 10.0f) {
        world.advance(settle);
        Motion m;
        float lo = 1e9f, hi = -1e9f;
        int n = 0;
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            world.frame();
            const glm::vec3 p = hull->transform().position();
            m.meanFreeboard += p.y - sea->heightAt(p.x, p.z);
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            const glm::vec3 up = hull->transform().up();
            m.maxTilt = std::max(m.maxTilt, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
            ++n;
        }
        m.meanFreeboard /= static_cast<float>(n);
        m.heaveRange = hi - lo;
        return m;
    }

    TestWorld world{HARBOR_FIXTURE_DIR};
    GameObject* hull = nullptr;
    OceanSurface* sea = nullptr;
};

TEST_F(Water, AHullFloatsAtAStableDraughtAndRidesTheSwell) {
    const Motion calm = sail(10.0f);
    // Six probes of 4000 N/m carry 1000 kg at 0.41 m: the centre sits 0.09 m above the water.
    EXPECT_NEAR(calm.meanFreeboard, 0.09f, 0.1f);
    EXPECT_GT(calm.heaveRange, 0.05f); // it moves with the waves
    EXPECT_LT(calm.maxTilt, 15.0f);
}

TEST_F(Water, AStormThrowsTheHullAboutMoreThanCalmWater) {
    const Motion calm = sail(15.0f);
    sea->scale = 5.0f;
    const Motion storm = sail(15.0f, 5.0f);
    EXPECT_GT(storm.heaveRange, 2.0f * calm.heaveRange);
    EXPECT_GT(storm.maxTilt, 2.0f * calm.maxTilt);
    EXPECT_GT(storm.meanFreeboard, -0.5f); // not swamped
}

TEST_F(Water, WithoutBuoyancyTheHullSinks) {
    world.advance(3.0);
    hull->getComponent<Buoyancy>()->setEnabled(false);
    world.advance(3.0);
    EXPECT_LT(hull->transform().position().y, -5.0f);
}

TEST_F(Water, APathMoverWalksItsPointsAtItsSpeedAndStops) {
    auto* mover = world.find("Plane")->getComponent<PathMover>();
    world.advance(1.0);
    EXPECT_EQ(mover->gameObject().transform().position(), glm::vec3(0, 0, 0)); // waits to be started
    mover->startWalking();
    world.advance(2.0); // 20 m: past A (10 m) and on to B
    EXPECT_NEAR(mover->transform().position().z, 20.0f, 0.3f);
    EXPECT_NEAR(glm::degrees(std::atan2(mover->transform().forward().x, mover->transform().forward().z)),
                0.0f, 1e-3f);
    world.advance(5.0);
    EXPECT_FALSE(mover->walking());
    EXPECT_EQ(mover->transform().position(), glm::vec3(0, 20, 30));
}

// The keel: speed across the hull goes, speed along it stays; a slow turn (what waves and trim
// give) is held, a fast one (what the wheel gives) loses no more than the grip a second; and a
// hull making no way turns freely.
TEST_F(Water, AGrippingHullLosesItsSidewaysSpeedAndHoldsItsHeadingUpToItsGrip) {
    world.advance(5.0);
    auto* keel = hull->getComponent<Buoyancy>();
    auto* body = hull->getComponent<Rigidbody>();
    keel->lateralDrag = 3.0f;
    keel->yawDrag = 50.0f;
    keel->yawGrip = 0.1f; // rad/s^2 per m/s: 0.5 at 5 m/s
    const glm::vec3 fore = hull->transform().forward(), side = hull->transform().right();
    const glm::vec3 up = hull->transform().up();
    auto along = [&](glm::vec3 axis) { return glm::dot(body->velocity(), axis); };
    auto spin = [&] { return glm::dot(body->angularVelocity(), up); };

    body->setVelocity(5.0f * fore + 2.0f * side);
    world.advance(1.0);
    EXPECT_LT(std::abs(along(side)), 0.2f);
    EXPECT_GT(along(fore), 4.0f);

    body->setVelocity(5.0f * fore);
    body->setAngularVelocity(0.05f * up);
    world.advance(0.2);
    EXPECT_LT(std::abs(spin()), 0.005f) << "a slow turn is held";

    body->setVelocity(5.0f * fore);
    body->setAngularVelocity(1.5f * up);
    world.advance(0.5);
    EXPECT_GT(spin(), 1.5f - 0.5f * 0.5f - 0.5f) << "a fast turn loses at most the grip (and the body's drag)";
    EXPECT_LT(spin(), 1.45f);

    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(0.05f * up);
    world.advance(0.2);
    EXPECT_GT(spin(), 0.03f) << "no way on, next to no grip";
}

// The propeller's share of the water, from where its point sits on the floating hull: under the
// keel it bites fully, at the waterline about half, clear of the water not at all; a hull with no
// propeller depth authored always bites fully, and one switched off bites fully again.
TEST_F(Water, APropellerBitesAsDeepAsItIsInTheWater) {
    auto* hull = this->hull->getComponent<Buoyancy>();
    world.advance(5.0);
    EXPECT_EQ(hull->propellerImmersion(), 1.0f) << "no propeller depth: always in";
    const glm::vec3 stern = this->hull->transform().position() + glm::vec3(0.0f, 0.0f, -2.0f);
    const float waterline = sea->heightAt(stern.x, stern.z) - this->hull->transform().position().y;
    struct Case {
        float above; // of the local waterline, m
        float lo, hi;
    };
    const Case cases[] = {{-0.6f, 1.0f, 1.0f}, {-0.1f, 0.2f, 0.8f}, {0.8f, 0.0f, 0.0f}};
    hull->propellerDepth = 0.2f;
    for (const Case& c : cases) {
        hull->propeller = {0.0f, waterline + c.above, -2.0f};
        world.frames(2);
        EXPECT_GE(hull->propellerImmersion(), c.lo) << c.above << " m above the waterline";
        EXPECT_LE(hull->propellerImmersion(), c.hi) << c.above << " m above the waterline";
    }
    hull->setEnabled(false);
    EXPECT_EQ(hull->propellerImmersion(), 1.0f) << "switched off: nothing to say about the water";
}

TEST_F(Water, BadAuthoredValuesAreReportedAtLoad) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "Raft", "components": [{"type": "Buoyancy", "probes": [[0, 0, 0]]}]}]})",
         "case.json: Raft: components[0].Buoyancy: needs a Rigidbody on the same object"},
        {R"({"objects": [{"name": "Plane", "components": [{"type": "PathMover", "path": []}]}]})",
         "case.json: Plane: components[0].PathMover: the path has no points"},
        {R"({"objects": [{"name": "Raft", "components": [{"type": "Rigidbody"}, {"type": "Buoyancy", "probes": [[0, 0, 0]], "yawGrip": -1}]}]})",
         "case.json: Raft: components[1].Buoyancy: lateralDrag, yawDrag and yawGrip cannot be negative"},
        {R"({"objects": [{"name": "Raft", "components": [{"type": "Rigidbody"}, {"type": "Buoyancy", "probes": [[0, 0, 0]], "propellerDepth": -0.1}]}]})",
         "case.json: Raft: components[1].Buoyancy: propellerDepth cannot be negative"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.loadText(c.json), std::vector<std::string>{c.error});
}

} // namespace
} // namespace hp::test
