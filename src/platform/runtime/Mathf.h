#pragma once
// Scalar helpers with the exact semantics the game's behaviours are written against.
#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

namespace hp::mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
inline float clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// t - floor(t / length) * length: always in [0, length).
inline float repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Shortest-way difference of two angles in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
/// Lerps the shortest way round; the result is not wrapped.
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}
/// Never overshoots; returns the target once it is within reach.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    glm::vec3 d = target - current;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
inline glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
/// Rounds half to even (2.5 -> 2, 3.5 -> 4).
inline int roundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
/// Wraps degrees into [0, 360).
inline float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

} // namespace hp::mathf
