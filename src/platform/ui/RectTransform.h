#pragma once
// The layout of an interface element inside its parent's rectangle.
//
// Canvas units: a canvas's rectangle is its logical size (screen pixels divided by its scale
// factor), centred on the canvas object. An element's size is the parent's size times the anchor
// span plus `sizeDelta`; its pivot sits `anchoredPosition` away from the anchor reference (the
// point between the anchors, at the pivot's fraction). The object's Transform holds the result:
// its world position is the pivot in screen pixels (origin bottom left, y up), so code can read
// and set element positions in screen pixels, and moving the Transform moves the element (the
// next layout takes the new place as its anchored position).
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hp {

class RectTransform : public Component {
    HP_CLASS(RectTransform)
  public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s);
    void setAnchoredPosition(glm::vec2 p);

    /// Size in canvas units.
    glm::vec2 size() const;
    /// The rectangle in the object's own space: its corner is -pivot * size.
    UiRect localRect() const;
    /// Bounding box of the element on screen, pixels, origin bottom left, y up.
    UiRect screenRect() const;
    /// True when the screen point (origin bottom left) lies on the element; rotation counts.
    bool containsScreenPoint(glm::vec2 p) const;

    /// Puts the Transform where the anchors say, first taking over a position that code gave the
    /// Transform since the last layout. The interface system calls it every frame.
    void syncLayout();
    /// The same, given the parent's rectangle in its own space (the layout pass has it at hand).
    void syncLayout(const UiRect& parentRect);
    /// localRect() for a known parent rectangle.
    UiRect localRectIn(const UiRect& parentRect) const;
    /// syncLayout(parentRect) then localRectIn(parentRect), for an element the caller has seen
    /// carries no Canvas (the layout pass, which looks at every element twice a frame).
    UiRect layOutIn(const UiRect& parentRect);

    /// The rectangle, in its own space, of any object under a canvas: the canvas's logical
    /// rectangle, a RectTransform's, or for a plain object its parent's.
    static UiRect localRectOf(const Transform& t);

    void awake() override { syncLayout(); }

  private:
    glm::vec2 anchorReference(const UiRect& parentRect) const; // in the parent's space
    UiRect parentRect() const;
    bool drivenByCanvas() const;
    void place(const UiRect& parentRect); // syncLayout without the Canvas check
    UiRect rectIn(const UiRect& parentRect) const { // localRectIn without it
        const glm::vec2 s = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    }

    // Authored.
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};

    // State: the local position the last layout wrote.
    glm::vec3 written_{0.0f};
    bool laidOut_ = false;
};

} // namespace hp
