#pragma once
// The ship's thrust rule, one physics step at a time. Kept apart from BoatController so the rule
// can be checked on its own against the figures the ship's handling is tuned to.

#include <algorithm>

namespace hp {

struct BoatThrust {
    float finalSpeed = 100.0f;    ///< F: the forward thrust ceiling
    float inertiaFactor = 0.005f; ///< I: thrust changes by F * I per step
    float accelBreak = 30.0f;     ///< the astern limit, 0.3 * F

    /// The thrust after one step with throttle v in [-1, 1].
    float step(float accel, float v) const {
        const float step = finalSpeed * inertiaFactor;
        if (v > 0.0f) {
            const float scaled = v * (accel + step); // the whole sum scales by v
            // At the ceiling it stops rising, but easing the lever back must still take it down.
            accel = accel < finalSpeed ? scaled : std::min(accel, scaled);
        } else if (v == 0.0f) {
            // Coasting: a remainder smaller than one step that misses zero stays where it is.
            if (accel > 0.0f) accel -= step;
            if (accel < 0.0f) accel += step;
        } else if (accel > -accelBreak) {
            accel -= 2.0f * step; // astern the lever's size does not matter
        }
        return accel;
    }

    /// Easy helm, beside the rule: the thrust heads for the lever's share of the ceiling (astern,
    /// of the astern limit) at the rule's pace, so lever and speed go in a straight line.
    float easyStep(float accel, float v) const {
        const float step = finalSpeed * inertiaFactor;
        const float target = v >= 0.0f ? v * finalSpeed : v * accelBreak;
        if (accel > target) return std::max(target, accel - (v < 0.0f ? 2.0f * step : step));
        return std::min(target, accel + step);
    }
};

} // namespace hp
