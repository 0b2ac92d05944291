// The curves against values worked out by hand from their formulas.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

TEST(Ease, CurvesMatchTheirReferenceValues) {
    struct Case {
        const char* name; // as scenes and behaviours write them
        float t, expected;
    };
    // Two rows worked through: easeOutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and easeInExpo at
    // 0.5 is 2^-5 = 0.03125. Rows at 0 and 1 check that curves start and end exactly there. The
    // mixed spellings check that names are found whatever their case.
    const Case cases[] = {
        {"linear", 0.3f, 0.3f},
        {"easeOutQuad", 0.25f, 0.4375f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInOutQuad", 0.75f, 0.875f},
        {"easeInExpo", 0.5f, 0.03125f},
        {"easeInExpo", 1.0f, 1.0f},
        {"easeoutexpo", 0.5f, 0.96875f},
        {"EaseOutExpo", 0.0f, 0.0f},
        {"easeOutElastic", 0.0f, 0.0f},
        {"easeOutElastic", 0.1f, 1.25f},
        {"easeOutElastic", 1.0f, 1.0f},
        {"easeoutbounce", 0.2f, 0.3025f},
        {"easeOutBounce", 0.5f, 0.765625f},
        {"easeOutBounce", 0.9f, 0.988125f},
        {"easeOutBounce", 1.0f, 1.0f},
        {"spring", 0.0f, 0.0f},
        {"spring", 0.5f, 1.051016f},
        {"Spring", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        auto curve = easeByName(c.name);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_NEAR(ease(*curve, c.t), c.expected, 2e-6f) << c.name << "(" << c.t << ")";
    }
    // An unknown name gives an empty result, not a default curve; the caller must choose one.
    EXPECT_FALSE(easeByName("easeOutQuint"));
    // The name comes back in its standard spelling, not as it was typed.
    EXPECT_EQ(easeName(*easeByName("EASEINOUTQUAD")), "easeInOutQuad");
}

} // namespace
} // namespace hp
