/*
 * Evaluates easing curves and maps them to and from their names. One table, indexed by the enum's
 * value, holds a name and a function per curve, so ease(), easeByName() and easeName() all rely on
 * its order matching Ease. Neither t nor the enum value is checked here; callers keep both in
 * range.
 */
#include "platform/tween/Ease.h"

#include "platform/runtime/Mathf.h"

#include <array>
#include <cctype>
#include <cmath>

namespace hp {
namespace {

float linear(float t) {
    return t;
}
float outQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float inOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}
// Starts at 2^-10, about 0.001, rather than 0.
float inExpo(float t) {
    return std::exp2(10.0f * (t - 1.0f));
}
// Ends at about 0.999; Tweens writes the exact end value itself on completion.
float outExpo(float t) {
    return 1.0f - std::exp2(-10.0f * t);
}

float outElastic(float t) {
    // Pinned ends: at t = 1 the formula misses 1 by a hair.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t - 0.075f) * (2.0f * mathf::kPi) / 0.3f) + 1.0f;
}

// Four parabolas that join at 1, because k = d * d: the first reaches 7.5625 / 7.5625 = 1 at t = 1
// / d. The later ones dip to 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float spring(float t) {
    // Needs t <= 1: pow of a negative base with exponent 2.2 is NaN.
    const float wobble = std::sin(mathf::kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
}

struct Curve {
    std::string_view name;
    float (*f)(float);
};
// In the order of the enum.
constexpr std::array<Curve, 8> kCurves{{
    {"linear", linear},
    {"easeOutQuad", outQuad},
    {"easeInOutQuad", inOutQuad},
    {"easeInExpo", inExpo},
    {"easeOutExpo", outExpo},
    {"easeOutElastic", outElastic},
    {"easeOutBounce", outBounce},
    {"spring", spring},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

float ease(Ease curve, float t) {
    return kCurves[static_cast<std::size_t>(curve)].f(t);
}

std::optional<Ease> easeByName(std::string_view name) {
    for (std::size_t i = 0; i < kCurves.size(); ++i)
        if (sameLetters(kCurves[i].name, name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease curve) {
    return kCurves[static_cast<std::size_t>(curve)].name;
}

} // namespace hp
