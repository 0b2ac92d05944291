#include "platform/app/FocusRing.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiSystem.h"

namespace hp {

namespace {
constexpr float kWidth = 4.0f;  // pixels
constexpr float kMargin = 3.0f; // outside the control
const glm::vec4 kColor{1.0f, 0.85f, 0.2f, 0.95f};
} // namespace

void FocusRing::render() {
    const auto r = focus_.highlight();
    if (!r) return;
    // The interface counts from the bottom, the overlay from the top.
    const float x = r->x - kMargin, w = r->width + 2 * kMargin, h = r->height + 2 * kMargin;
    const float y = static_cast<float>(ui_.screenHeight()) - (r->y + r->height) - kMargin;
    Canvas2D& c = render_.overlay();
    c.quad({x, y, w, kWidth}, kColor);
    c.quad({x, y + h - kWidth, w, kWidth}, kColor);
    c.quad({x, y + kWidth, kWidth, h - 2 * kWidth}, kColor);
    c.quad({x + w - kWidth, y + kWidth, kWidth, h - 2 * kWidth}, kColor);
}

} // namespace hp
