/*
 * Computes an element's rectangle from its anchors, pivot and size, and keeps the Transform's
 * local position in step. Rectangles are worked out on demand by walking up the parents. place()
 * writes the Transform and remembers what it wrote, so a later difference means other code moved
 * the element. The anchor, pivot and size setters save such a move first, then lay out again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace hp {

const ClassInfo& RectTransform::staticClass() {
    static const ClassInfo info = ClassBuilder<RectTransform>("RectTransform")
                                      .field("anchorMin", &RectTransform::anchorMin_)
                                      .field("anchorMax", &RectTransform::anchorMax_)
                                      .field("pivot", &RectTransform::pivot_)
                                      .field("anchoredPosition", &RectTransform::anchoredPosition_)
                                      .field("sizeDelta", &RectTransform::sizeDelta_);
    return info;
}

// The Canvas test comes first, so an object with both components takes the canvas size. Plain
// objects pass the question to their parent, and a root with neither gives a default rectangle.
UiRect RectTransform::localRectOf(const Transform& t) {
    const GameObject& go = t.gameObject();
    if (const Canvas* c = go.getComponent<Canvas>()) {
        const glm::vec2 s = c->logicalSize();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    if (const RectTransform* rt = go.getComponent<RectTransform>()) return rt->localRect();
    if (t.parent()) return localRectOf(*t.parent());
    return {};
}

bool RectTransform::drivenByCanvas() const {
    return gameObject().getComponent<Canvas>() != nullptr;
}

UiRect RectTransform::parentRect() const {
    return transform().parent() ? localRectOf(*transform().parent()) : UiRect{};
}

UiRect RectTransform::localRectIn(const UiRect& parent) const {
    if (drivenByCanvas()) return localRectOf(transform());
    return rectIn(parent);
}

UiRect RectTransform::layOutIn(const UiRect& parent) {
    place(parent);
    return rectIn(parent);
}

glm::vec2 RectTransform::size() const {
    return localRect().size();
}

UiRect RectTransform::localRect() const {
    return localRectIn(parentRect());
}

// With a parent 800 wide centred on 0, anchors 0 and 1 and pivot 0.25, x is -400 + 800 * 0.25 =
// -200.
glm::vec2 RectTransform::anchorReference(const UiRect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 p = transform().localPosition();
    // Reports a move that place() has not taken over yet, without storing it.
    if (laidOut_ && p != written_) return glm::vec2(p) - anchorReference(parentRect());
    return anchoredPosition_;
}

void RectTransform::syncLayout() {
    syncLayout(parentRect());
}

void RectTransform::syncLayout(const UiRect& parent) {
    if (!drivenByCanvas()) place(parent);
}

void RectTransform::place(const UiRect& parent) {
    Transform& t = transform();
    glm::vec3 p = t.localPosition();
    const glm::vec2 ref = anchorReference(parent);
    // Before the first layout the authored value wins. Afterwards, with the reference at 100 and
    // an offset of 20, 120 is written; if code then sets 150, the offset becomes 50 and the
    // element stays there.
    if (laidOut_ && p != written_) anchoredPosition_ = glm::vec2(p) - ref; // code moved it
    p.x = ref.x + anchoredPosition_.x;
    p.y = ref.y + anchoredPosition_.y;
    t.setLocalPosition(p);
    written_ = p;
    laidOut_ = true;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    anchoredPosition_ = p;
    laidOut_ = false; // the new value wins over the Transform
    syncLayout();
}

void RectTransform::setAnchorMin(glm::vec2 a) {
    // Must run before the anchor changes, so that a pending move is measured from the old
    // reference. Clearing laidOut_ then stops place() from measuring it again from the new one.
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = a;
    laidOut_ = false;
    syncLayout();
}

void RectTransform::setAnchorMax(glm::vec2 a) {
    anchoredPosition_ = anchoredPosition();
    anchorMax_ = a;
    laidOut_ = false;
    syncLayout();
}

void RectTransform::setPivot(glm::vec2 p) {
    anchoredPosition_ = anchoredPosition();
    pivot_ = p;
    laidOut_ = false;
    syncLayout();
}

void RectTransform::setSizeDelta(glm::vec2 s) {
    anchoredPosition_ = anchoredPosition();
    sizeDelta_ = s;
    laidOut_ = false;
    syncLayout();
}

UiRect RectTransform::screenRect() const {
    const UiRect r = localRect();
    // Once rotated, any corner can be the extreme one: a 100 by 100 element turned 45 degrees
    // gives a box about 141 wide.
    const glm::vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (glm::vec2 c : corners) {
        const glm::vec3 w = transform().transformPoint({c, 0.0f});
        lo = glm::min(lo, glm::vec2(w));
        hi = glm::max(hi, glm::vec2(w));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::containsScreenPoint(glm::vec2 p) const {
    // Testing in the element's own space follows its rotation, where the box from screenRect()
    // would also take in the empty corners.
    const glm::vec3 local = transform().inverseTransformPoint({p, 0.0f});
    return localRect().contains(glm::vec2(local));
}

} // namespace hp
