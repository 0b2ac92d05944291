#pragma once
// The easing curves tweens can follow: f(t) for progress t in [0, 1], and a tween's value is
// from + (to - from) * f(t). Elastic and spring overshoot 1 on the way.
#include <cstdint>
#include <optional>
#include <string_view>

namespace hp {

enum class Ease : std::uint8_t {
    Linear,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInExpo,
    EaseOutExpo, ///< the default
    EaseOutElastic,
    EaseOutBounce,
    Spring,
};

/// f(t) of the curve.
float ease(Ease curve, float t);
/// The curve a scene or behaviour names ("easeOutQuad", "easeoutbounce"); letter case is ignored.
std::optional<Ease> easeByName(std::string_view name);
/// The curve's name as the game writes it ("easeOutQuad").
std::string_view easeName(Ease curve);

} // namespace hp
