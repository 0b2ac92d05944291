// The particle simulation on its own: V-shaped arms in mirrored pairs that keep together as they
// age out, rain anywhere in its box, and birth order kept for ribbons.
#include "platform/render/ParticleEmitter.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Covers how births are grouped, placed and aged, read straight from particles() with no drawing.
// Every test starts from still(), which turns off timed births, gravity and drag, and then sets
// what it needs, so velocities stay easy to predict. The mirror test feeds update() a rate and
// lets time pass, while the others call burst() and look at the newborn particles. The checks
// count on the arms of one group lying next to each other in the list.
ParticleSettings still() {
    ParticleSettings s;
    s.rate = 0.0f;
    s.gravity = glm::vec3(0.0f);
    s.drag = 0.0f;
    return s;
}

TEST(ParticleEmitter, ArmsComeInMirroredPairsThatAgeOutTogetherInBirthOrder) {
    ParticleSettings s = still();
    s.arms = 2;
    s.armDegrees = 40.0f;
    s.spreadDegrees = 10.0f;
    s.rate = 10.0f;
    s.lifetime = 1.0f;
    s.lifetimeJitter = 0.5f;
    ParticleEmitter wake(s);
    const glm::mat4 stern = glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, -2.0f});
    // 90 steps of 1/60 s make 1.5 s, which runs past the base lifetime of 1 s.
    for (int frame = 0; frame < 90; ++frame) {
        wake.update(1.0f / 60.0f, stern);
        const auto& ps = wake.particles();
        // An odd count would mean half a pair had gone, and every later pair would be read one
        // place off.
        ASSERT_EQ(ps.size() % 2, 0u) << "frame " << frame;
        for (std::size_t i = 0; i + 1 < ps.size(); i += 2) {
            const Particle &port = ps[i], &starboard = ps[i + 1];
            EXPECT_EQ(port.lifetime, starboard.lifetime);
            EXPECT_EQ(port.serial, starboard.serial);
            // Mirror images across the emitter's y-z plane, one either side.
            EXPECT_NEAR(port.velocity.x, -starboard.velocity.x, 1e-4f);
            EXPECT_NEAR(port.velocity.z, starboard.velocity.z, 1e-4f);
            // Without this, two particles flying straight along the middle would also pass as
            // mirrored. The bound is about sin 11.5°, well below sin 40° = 0.64, which leaves room
            // for the spread.
            EXPECT_GT(std::abs(port.velocity.x), 0.2f * glm::length(port.velocity));
            if (i >= 2) {
                EXPECT_GT(port.serial, ps[i - 2].serial); // oldest first
            }
        }
    }
}

TEST(ParticleEmitter, ThreeArmsPutOneStraightBetweenTheMirroredTwo) {
    ParticleSettings s = still();
    s.arms = 3;
    s.armDegrees = 30.0f;
    s.spreadDegrees = 0.0f;
    s.speedJitter = 0.0f;
    ParticleEmitter wake(s);
    wake.burst(1, glm::mat4(1.0f));
    const auto& ps = wake.particles();
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_NEAR(ps[1].velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ps[0].velocity.x, -ps[2].velocity.x, 1e-4f);
    EXPECT_NEAR(std::abs(ps[0].velocity.x) / glm::length(ps[0].velocity), 0.5f, 1e-3f); // sin 30°
}

TEST(ParticleEmitter, ABoxSpreadsBirthsThroughItAndStartVelocityIsAdded) {
    ParticleSettings s = still();
    s.box = {20.0f, 4.0f, 10.0f};
    s.speed = 0.0f;
    s.startVelocity = {0.0f, -15.0f, 0.0f};
    s.maxParticles = 400;
    ParticleEmitter rain(s);
    const glm::vec3 centre(5.0f, 30.0f, -7.0f);
    rain.burst(400, glm::translate(glm::mat4(1.0f), centre));
    // Bounds start inverted so that the first particle sets both. With no particles the span stays
    // negative and the 0.8 check fails.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Particle& p : rain.particles()) {
        lo = glm::min(lo, p.position - centre);
        hi = glm::max(hi, p.position - centre);
        EXPECT_EQ(p.velocity, s.startVelocity);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(lo[a], -0.5f * s.box[a]);
        EXPECT_LE(hi[a], 0.5f * s.box[a]);
        EXPECT_GT(hi[a] - lo[a], 0.8f * s.box[a]) << "axis " << a; // filled, not bunched
    }
}

TEST(ParticleEmitter, AGroupThatWouldNotFitIsNotStarted) {
    ParticleSettings s = still();
    s.arms = 3;
    s.maxParticles = 7;
    ParticleEmitter wake(s);
    wake.burst(5, glm::mat4(1.0f));
    // Groups are whole or absent: two groups of three make 6, and a third would need 9 where 7 are
    // allowed.
    EXPECT_EQ(wake.particles().size(), 6u);
}

} // namespace
} // namespace hp::test
