#pragma once
// Helpers shared by the widgets that run along one axis (sliders, scrollbars).
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnums.h"

#include <algorithm>
#include <glm/vec2.hpp>

namespace hp::uiaxis {

inline int index(UiDirection d) {
    return d == UiDirection::LeftToRight || d == UiDirection::RightToLeft ? 0 : 1;
}
inline bool reversed(UiDirection d) {
    return d == UiDirection::RightToLeft || d == UiDirection::TopToBottom;
}

/// Where a screen point lies along the element's axis, 0 at the minimum end, 1 at the maximum.
inline float fractionAt(const Transform& t, UiDirection d, glm::vec2 screen) {
    const UiRect r = RectTransform::localRectOf(t);
    const glm::vec2 local(t.inverseTransformPoint({screen, 0.0f}));
    const int a = index(d);
    const float span = a == 0 ? r.width : r.height;
    if (span <= 0.0f) return 0.0f;
    const float f = std::clamp((local[a] - r.min()[a]) / span, 0.0f, 1.0f);
    return reversed(d) ? 1.0f - f : f;
}

/// Sets an element's anchors to cover [lo, hi] of its parent along the axis (0 is the minimum end).
inline void place(GameObject* element, UiDirection d, float lo, float hi) {
    if (!element) return;
    RectTransform* rt = element->getComponent<RectTransform>();
    if (!rt) return;
    const int a = index(d);
    glm::vec2 mn = rt->anchorMin(), mx = rt->anchorMax();
    mn[a] = reversed(d) ? 1.0f - hi : lo;
    mx[a] = reversed(d) ? 1.0f - lo : hi;
    rt->setAnchorMin(mn);
    rt->setAnchorMax(mx);
}

inline float keyAxis(KeyControl k, glm::vec2 keys) {
    return k == KeyControl::Vertical ? keys.y : k == KeyControl::Horizontal ? keys.x : 0.0f;
}

} // namespace hp::uiaxis
