// The thrust rule's consequences at the default tuning (F 100, I 0.005, 0.02 s steps).
#include <gtest/gtest.h>

#include "game/ship/BoatThrust.h"

namespace hp {
namespace {

// The thrust passes from step to step only by feeding each result back in as the next input, while
// v stays fixed for the whole run.
float run(float accel, float v, int steps) {
    const BoatThrust rule;
    for (int i = 0; i < steps; ++i) accel = rule.step(accel, v);
    return accel;
}

TEST(BoatThrust, SettlesWhereTheHandlingFiguresSay) {
    struct Case {
        const char* what;
        float from, v;
        int steps;
        float expected, tolerance;
    };
    // The ahead figures fit a settling value of 0.5 * v / (1 - v): 0.9 gives 0.45 / 0.1 = 4.5 and
    // 0.99 gives 0.495 / 0.01 = 49.5. The nearer v is to 1 the slower it settles, so that row runs
    // 3000 steps. With v below zero the thrust falls by 1 a step, so 100 to -30 takes 130.
    const Case cases[] = {
        {"full ahead climbs 0.5 a step", 0.0f, 1.0f, 100, 50.0f, 1e-3f},
        {"full ahead stops at the ceiling after 200 steps", 0.0f, 1.0f, 400, 100.0f, 1e-3f},
        {"half ahead settles at 0.5", 0.0f, 0.5f, 200, 0.5f, 1e-4f},
        {"0.9 ahead settles at 4.5", 0.0f, 0.9f, 400, 4.5f, 1e-3f},
        {"0.99 ahead settles at 49.5", 0.0f, 0.99f, 3000, 49.5f, 1e-2f},
        {"cutting back from full to half drops within a few steps", 100.0f, 0.5f, 12, 0.5f, 0.05f},
        {"neutral coasts down 0.5 a step", 100.0f, 0.0f, 100, 50.0f, 1e-3f},
        {"neutral reaches zero in 4 s", 100.0f, 0.0f, 200, 0.0f, 1e-3f},
        {"a remainder under one step stays", 0.3f, 0.0f, 50, 0.3f, 1e-6f},
        {"astern from rest reaches -30 in 30 steps", 0.0f, -0.2f, 30, -30.0f, 1e-3f},
        {"astern stops at the limit", 0.0f, -1.0f, 500, -30.0f, 1e-3f},
        {"astern from full ahead takes 130 steps", 100.0f, -1.0f, 130, -30.0f, 1e-3f},
    };
    for (const Case& c : cases) EXPECT_NEAR(run(c.from, c.v, c.steps), c.expected, c.tolerance) << c.what;
}

TEST(BoatThrust, OvershootsItsLimitsByLessThanOneStep) {
    const BoatThrust rule;
    float a = 99.8f;
    // A step is not shortened to fit the limit: 99.8 + 0.5 = 100.3 is kept, and the next call
    // leaves it there.
    a = rule.step(a, 1.0f);
    EXPECT_GT(a, 100.0f);
    EXPECT_LT(a, 100.5f);
    EXPECT_FLOAT_EQ(rule.step(a, 1.0f), a); // no further rise
    float r = -29.5f;
    // Astern moves by 1, so -29.5 lands on -30.5, past the -30 limit, and stays.
    r = rule.step(r, -1.0f);
    EXPECT_FLOAT_EQ(r, -30.5f);
    EXPECT_FLOAT_EQ(rule.step(r, -1.0f), r);
}

float runEasy(float accel, float v, int steps) {
    const BoatThrust rule;
    for (int i = 0; i < steps; ++i) accel = rule.easyStep(accel, v);
    return accel;
}

// Easy helm: the lever's share of the ceiling, reached at the rule's pace and held exactly.
TEST(BoatThrust, EasyHelmSettlesInProportionToTheLever) {
    struct Case {
        const char* what;
        float from, v;
        int steps;
        float expected;
    };
    const Case cases[] = {
        {"0.9 ahead settles at 90 (the rule: 4.5)", 0.0f, 0.9f, 400, 90.0f},
        {"half ahead settles at 50", 0.0f, 0.5f, 400, 50.0f},
        {"a quarter ahead from full comes down to 25", 100.0f, 0.25f, 400, 25.0f},
        {"full ahead climbs 0.5 a step as the rule does", 0.0f, 1.0f, 100, 50.0f},
        {"neutral coasts to exactly nothing", 100.0f, 0.0f, 400, 0.0f},
        {"half astern settles at half the astern limit", 0.0f, -0.5f, 400, -15.0f},
        {"astern from full ahead comes down a step a time twice as fast", 100.0f, -1.0f, 50, 50.0f},
    };
    // No tolerance is listed because the easy step lands on its target instead of creeping toward
    // it. The longest way here, 100 down to 0 at 0.5 a step, needs 200 of the 400 steps.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(runEasy(c.from, c.v, c.steps), c.expected) << c.what;
}

} // namespace
} // namespace hp
