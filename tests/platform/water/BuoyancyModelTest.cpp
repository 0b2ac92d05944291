/*
 * Checks the force on single probes against worked values, then lets the same model carry a rigid
 * box on flat and wavy water. FloatingBox ties ocean, force model and physics together: each step
 * turns the depth and vertical speed of points under the hull into forces, then advances the
 * world. The floating tests just call step() and read the resulting depth, pitch and height.
 */
#include "platform/water/BuoyancyModel.h"

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace hp {
namespace {

// Scale multiplies the wave heights, so zero leaves the surface at y = 0 and a probe's depth is
// simply -y.
Ocean flatSea() {
    Ocean ocean;
    ocean.scale = 0.0f;
    return ocean;
}

TEST(BuoyancyModel, ProbeForceIsClampedDepthTimesStrengthLessDamping) {
    const Ocean sea = flatSea();
    BuoyancyModel b;
    b.strength = 1000.0f;
    b.maxDepth = 0.5f;
    b.damping = 200.0f;
    struct Case {
        const char* name;
        float y, vy, force;
    };
    // At 0.2 m deep the lift is 0.2 * 1000 = 200. Sinking at 1 m/s adds 200 * 1 for 400; rising at
    // 2 m/s takes off 400, so the result may be negative and pull down. Out of the water even the
    // damping is off, or the first case would give 600.
    const Case cases[] = {
        {"above the surface", 0.2f, -3.0f, 0.0f},         {"on the surface", 0.0f, -3.0f, 0.0f},
        {"a little under, at rest", -0.2f, 0.0f, 200.0f}, {"deeper than the clamp", -3.0f, 0.0f, 500.0f},
        {"sinking is resisted", -0.2f, -1.0f, 400.0f},    {"rising fast is held back", -0.2f, 2.0f, -200.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(b.probeForce(sea, {3.0f, c.y, -7.0f}, c.vy, 12.0f), c.force) << c.name;
    }

    // On a wavy sea the depth follows the surface under the probe, not the rest level.
    const Ocean storm = [] {
        Ocean o;
        o.scale = 5.0f;
        return o;
    }();
    const glm::vec3 p{4.0f, -0.3f, 9.0f};
    const float expected = std::clamp(storm.heightAt(p.x, p.z, 3.0f) - p.y, 0.0f, b.maxDepth);
    EXPECT_FLOAT_EQ(b.depth(storm, p, 3.0f), expected);

    const std::array<glm::vec3, 2> probes{glm::vec3(0, -0.1f, 0), glm::vec3(0, 1, 0)};
    const std::array<float, 2> speeds{0.0f, 0.0f};
    std::array<float, 2> out{};
    b.forces(sea, probes, speeds, 0.0f, out);
    // The first probe is 0.1 m under, giving 0.1 * 1000; the second is 1 m above the water.
    EXPECT_FLOAT_EQ(out[0], 100.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    // One speed for two probes: the spans must match in length, and a mismatch throws.
    EXPECT_THROW(b.forces(sea, probes, std::span<const float>(speeds).first(1), 0.0f, out),
                 std::invalid_argument);
}

// A 4 x 1 x 8 m box of 2 t held up by a 3 x 3 grid of probes under its bottom.
struct FloatingBox {
    static constexpr float kDt = 0.02f;
    static constexpr float kMass = 2000.0f;
    static constexpr float kDraught = 0.3f; // m, what the settings below are chosen to give
    PhysicsWorld world;
    Ocean ocean;
    BuoyancyModel buoyancy;
    BodyId body;
    std::vector<glm::vec3> local;
    int steps = 0;

    explicit FloatingBox(float scale) {
        ocean.scale = scale;
        for (float x : {-2.0f, 0.0f, 2.0f})
            for (float z : {-4.0f, 0.0f, 4.0f})
                local.push_back({x, -0.5f, z});
        // Nine probes at the draught together carry the weight: 2000 * 9.81 / (9 * 0.3) is about
        // 7267 N per metre for each.
        buoyancy.strength = kMass * 9.81f / (float(local.size()) * kDraught);
        // Must stay above the draught, or the clamp would cap the lift before it balances the
        // weight.
        buoyancy.maxDepth = 1.0f;
        // About half of critical damping for the heave.
        const float k = buoyancy.strength * float(local.size());
        // Critical damping is 2 * sqrt(k * m), with k the stiffness of all probes together; the
        // total is shared out, about 1271 for each.
        buoyancy.damping = 0.5f * 2.0f * std::sqrt(k * kMass) / float(local.size());
        BodySettings s;
        s.mass = kMass;
        // The position is the box's centre, so at 0.5 its bottom just touches the rest level.
        body = world.createBody(s, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
        ColliderDesc hull;
        hull.size = {4, 1, 8};
        world.addCollider(body, hull);
    }

    void step() {
        // Taken from the step count, so rounding does not build up as it would in a running sum.
        const float t = steps * kDt;
        const glm::vec3 pos = world.position(body);
        const glm::quat rot = world.rotation(body);
        for (const glm::vec3& l : local) {
            const glm::vec3 p = pos + rot * l;
            // The speed is that of the point, not of the centre, so the damping also works against
            // pitching.
            const float f = buoyancy.probeForce(ocean, p, world.pointVelocity(body, p).y, t);
            world.addForceAtPosition(body, {0, f, 0}, p);
        }
        // The forces must be added before this call, which moves the body and so makes the pose
        // read above out of date.
        world.step(kDt);
        ++steps;
    }

    float bottomDepth() const { return -(world.position(body).y - 0.5f); }
    /// Angle of the bow above or below the horizon, degrees.
    float pitch() const {
        // Rounding can take the component slightly past 1, where asin would return NaN; the clamp
        // prevents that.
        const glm::vec3 bow = world.rotation(body) * glm::vec3(0, 0, 1);
        return glm::degrees(std::asin(std::clamp(bow.y, -1.0f, 1.0f)));
    }
};

TEST(BuoyancyModel, BoxSettlesAtItsDraughtOnFlatWater) {
    FloatingBox box(0.0f);
    for (int i = 0; i < 750; ++i) // 15 s
        box.step();
    EXPECT_NEAR(box.bottomDepth(), FloatingBox::kDraught, 0.01f);
    EXPECT_NEAR(box.world.velocity(box.body).y, 0.0f, 0.01f);
    EXPECT_NEAR(box.pitch(), 0.0f, 0.1f);
}

TEST(BuoyancyModel, BoxPitchesMoreInAStormAndStaysAfloat) {
    struct Result {
        float maxPitch, minY, maxY;
    };
    auto ride = [](float scale) {
        FloatingBox box(scale);
        Result r{0.0f, 1e9f, -1e9f};
        for (int i = 0; i < 2000; ++i) { // 40 s, judged after the first 10
            box.step();
            // Leaves out the first 500 * 0.02 = 10 s, so the drop at the start does not count as
            // motion from the waves.
            if (i < 500) continue;
            r.maxPitch = std::max(r.maxPitch, std::abs(box.pitch()));
            r.minY = std::min(r.minY, box.world.position(box.body).y);
            r.maxY = std::max(r.maxY, box.world.position(box.body).y);
        }
        return r;
    };
    const Result calm = ride(1.0f);
    const Result storm = ride(5.0f);
    EXPECT_GT(calm.maxPitch, 0.5f) << "the calm sea still rocks it";
    EXPECT_GT(storm.maxPitch, 2.5f * calm.maxPitch) << calm.maxPitch << " vs " << storm.maxPitch;
    EXPECT_LT(storm.maxPitch, 60.0f) << "thrown about, not capsized";
    EXPECT_GT(storm.minY, -4.0f);
    EXPECT_LT(calm.maxY - calm.minY, storm.maxY - storm.minY);
}

} // namespace
} // namespace hp
