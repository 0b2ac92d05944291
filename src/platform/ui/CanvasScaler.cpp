/*
 * Turns the pixel size of a canvas into a scale factor, either a fixed one or one computed from a
 * reference resolution. Authored values are checked once in awake(), and scaleFactorFor() guards
 * its result again each time it is asked.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace hp {

const ClassInfo& CanvasScaler::staticClass() {
    static const ClassInfo info = ClassBuilder<CanvasScaler>("CanvasScaler")
                                      .field("uiScaleMode", &CanvasScaler::mode_)
                                      .field("scaleFactor", &CanvasScaler::scaleFactor_)
                                      .field("referenceResolution", &CanvasScaler::referenceResolution_)
                                      .field("matchWidthOrHeight", &CanvasScaler::match_);
    return info;
}

float CanvasScaler::scaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, float match) {
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending the logarithms makes doubling one side and halving the other cancel out at match
    // 0.5. For 1600 x 600 against 800 x 600, w is 1 and h is 0, so a match of 0.5 gives 2^0.5,
    // about 1.41.
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    return std::exp2(w + (h - w) * m);
}

float CanvasScaler::scaleFactorFor(glm::vec2 pixels) const {
    float f = scaleFactor_;
    // An empty canvas has no usable logarithm, so it keeps the constant factor.
    if (mode_ == ScaleMode::ScaleWithScreenSize && pixels.x > 0.0f && pixels.y > 0.0f)
        f = scaleWithScreenSize(pixels, referenceResolution_, match_);
    // The setters do not check their values; a factor that is zero, negative or NaN becomes 1
    // here.
    return f > 0.0f ? f : 1.0f;
}

void CanvasScaler::awake() {
    // Bad values would put every element at infinity; say so once and fall back.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
        log().error("CanvasScaler on '{}': referenceResolution must be positive, using 800 x 600",
                    gameObject().path());
        referenceResolution_ = {800, 600};
    }
    if (scaleFactor_ <= 0.0f) {
        log().error("CanvasScaler on '{}': scaleFactor must be positive, using 1", gameObject().path());
        scaleFactor_ = 1.0f;
    }
}

} // namespace hp
