#pragma once
// How big a canvas unit is on screen. Constant pixel size: `scaleFactor` pixels per unit. Scale
// with screen size: factor = 2^lerp(log2(W / Rw), log2(H / Rh), m) for a screen W x H, the
// reference resolution Rw x Rh and the match weight m (0 follows the width, 1 the height), so a
// layout authored at the reference resolution keeps its proportions on any screen.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiEnums.h"

#include <glm/vec2.hpp>

namespace hp {

class CanvasScaler : public Component {
    HP_CLASS(CanvasScaler)
  public:
    /// Pixels per canvas unit for a canvas covering `pixels`.
    float scaleFactorFor(glm::vec2 pixels) const;
    /// The scale-with-screen-size formula; `match` is clamped to 0..1.
    static float scaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, float match);

    ScaleMode mode() const { return mode_; }
    void setMode(ScaleMode m) { mode_ = m; }
    void setReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
    void setMatchWidthOrHeight(float m) { match_ = m; }
    void setScaleFactor(float f) { scaleFactor_ = f; }

    void awake() override;

  private:
    // Authored.
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;                ///< pixels per unit, constant mode
    glm::vec2 referenceResolution_{800, 600}; ///< pixels, screen-size mode
    float match_ = 0.0f;                      ///< 0 width .. 1 height
};

} // namespace hp
