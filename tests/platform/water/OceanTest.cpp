#include "platform/water/Ocean.h"

#include "platform/water/OceanUniforms.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hp {
namespace {

// Brute force: search rest points on a grid for the one whose displaced xz lands on (x, z),
// refining the grid around the best until it is finer than a millimetre.
float bruteHeight(const Ocean& ocean, float x, float z, float t) {
    double bestX = x, bestZ = z;
    double span = 4.0;
    for (int round = 0; round < 6; ++round) {
        const int n = 40;
        double bestErr = 1e30;
        double cx = bestX, cz = bestZ;
        for (int i = -n; i <= n; ++i) {
            for (int j = -n; j <= n; ++j) {
                const double px = cx + span * i / n;
                const double pz = cz + span * j / n;
                const glm::vec3 d = ocean.displacement(float(px), float(pz), t);
                const double ex = px + d.x - x, ez = pz + d.z - z;
                const double err = ex * ex + ez * ez;
                if (err < bestErr) {
                    bestErr = err;
                    bestX = px;
                    bestZ = pz;
                }
            }
        }
        span /= 10.0;
    }
    return ocean.displacement(float(bestX), float(bestZ), t).y;
}

TEST(Ocean, HeightUndoesTheSwayToWithinAMillimetre) {
    Ocean ocean;
    struct Case {
        float scale, x, z, t;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 0.0f},      {1.0f, 13.7f, -4.2f, 3.3f},  {1.0f, -250.0f, 80.0f, 71.9f},
        {5.0f, 0.0f, 0.0f, 0.0f},      {5.0f, 3.1f, 7.9f, 12.5f},   {5.0f, -41.0f, 19.5f, 140.2f},
        {5.0f, 512.0f, -330.0f, 9.0f}, {3.0f, 2.2f, -6.6f, 600.0f},
    };
    for (const Case& c : cases) {
        ocean.scale = c.scale;
        const float fast = ocean.heightAt(c.x, c.z, c.t);
        const float slow = bruteHeight(ocean, c.x, c.z, c.t);
        EXPECT_NEAR(fast, slow, 1e-3f) << "scale " << c.scale << " at " << c.x << ", " << c.z << " t " << c.t;
    }
}

TEST(Ocean, AProbeCarriedAlongAtSpeedKeepsToTheSurfaceInAStorm) {
    // A probe under a hull doing 12 m/s, sampled every 0.02 s, carries its rest point along.
    Ocean ocean;
    ocean.scale = 5.0f;
    Ocean::Track rest;
    float worst = 0.0f;
    for (int step = 0; step < 2000; ++step) {
        const float t = 0.02f * float(step);
        const float x = 12.0f * t, z = 3.0f * std::sin(t);
        const float e = std::abs(ocean.heightNear(x, z, t, rest) - ocean.heightAt(x, z, t));
        if (step >= 2) worst = std::max(worst, e); // once it has learnt the drift
    }
    EXPECT_LT(worst, 1e-3f);
}

TEST(Ocean, HeightIsTheSurfaceNotTheRestPointInAStorm) {
    // Guards against returning displacement(x, z).y: in a storm the sway is large enough that
    // the two differ by far more than the inversion's tolerance somewhere along a line.
    Ocean ocean;
    ocean.scale = 5.0f;
    float worst = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float x = 0.37f * float(i);
        worst =
            std::max(worst, std::abs(ocean.heightAt(x, 1.0f, 2.0f) - ocean.displacement(x, 1.0f, 2.0f).y));
    }
    EXPECT_GT(worst, 0.05f);
}

TEST(Ocean, DefaultSeaIsGentleCalmAndRoughInAStormWithoutFolding) {
    Ocean ocean;
    ASSERT_EQ(ocean.waves().count, kMaxWaves);
    for (float scale : {1.0f, 5.0f}) {
        ocean.scale = scale;
        EXPECT_LT(ocean.foldMeasure(), 0.8f) << "scale " << scale;
        float lo = 1e9f, hi = -1e9f, minDet = 1e9f;
        const float h = 0.05f;
        for (int i = 0; i < 120; ++i) {
            for (int j = 0; j < 120; ++j) {
                const float x = 1.3f * float(i), z = 1.1f * float(j), t = 0.7f * float(i + j);
                const glm::vec3 d = ocean.displacement(x, z, t);
                lo = std::min(lo, d.y);
                hi = std::max(hi, d.y);
                // The map from rest point to surface point must keep its orientation.
                const glm::vec3 dx = ocean.displacement(x + h, z, t) - d;
                const glm::vec3 dz = ocean.displacement(x, z + h, t) - d;
                minDet = std::min(minDet, (h + dx.x) * (h + dz.z) - dx.z * dz.x);
            }
        }
        EXPECT_GT(minDet, 0.0f) << "surface folds at scale " << scale;
        if (scale == 1.0f) {
            EXPECT_LT(hi - lo, 1.2f);
            EXPECT_GT(hi - lo, 0.3f);
        } else {
            EXPECT_GT(hi - lo, 3.0f);
            EXPECT_LT(hi - lo, 6.0f);
        }
    }
}

TEST(Ocean, ScaleMultipliesEveryHeight) {
    Ocean ocean;
    const float calm = ocean.displacement(4.0f, 9.0f, 1.5f).y;
    ocean.scale = 5.0f;
    EXPECT_NEAR(ocean.displacement(4.0f, 9.0f, 1.5f).y, 5.0f * calm, 1e-5f);
}

// The shader's formula written out in C++, reading only what the uniforms carry.
glm::vec3 shaderDisplace(const OceanUniforms& u, glm::vec2 xz, float t) {
    glm::vec3 d(0.0f);
    for (int i = 0; i < u.count; ++i) {
        const glm::vec4 a = u.waveA[std::size_t(i)], b = u.waveB[std::size_t(i)];
        const float k = 6.28318530718f / a.w;
        const float f = k * (a.x * xz.x + a.y * xz.y) - std::sqrt(9.81f * k) * t + b.y;
        d += glm::vec3(b.x * a.z * a.x * std::cos(f), a.z * std::sin(f), b.x * a.z * a.y * std::cos(f));
    }
    return d;
}

TEST(Ocean, UniformsCarryTheSameWavesAsThePhysics) {
    Ocean ocean;
    ocean.scale = 3.5f;
    const OceanUniforms u = OceanUniforms::from(ocean.waves(), ocean.scale);
    EXPECT_EQ(u.count, ocean.waves().count);
    for (glm::vec2 p : {glm::vec2(0.0f), glm::vec2(17.0f, -3.0f), glm::vec2(-90.0f, 45.0f)}) {
        const glm::vec3 want = ocean.displacement(p.x, p.y, 8.25f);
        const glm::vec3 got = shaderDisplace(u, p, 8.25f);
        EXPECT_NEAR(glm::length(want - got), 0.0f, 1e-4f);
    }
    EXPECT_NE(std::string(kOceanWaveGlsl).find("vec3 oceanDisplace(vec2 xz, float t)"), std::string::npos);
}

} // namespace
} // namespace hp
