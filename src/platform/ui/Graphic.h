#pragma once
// Something an element shows (an image or a text). Enabled graphics on active objects are drawn
// in hierarchy order, parents first; those marked as pointer targets are what the event system
// hits.
#include "platform/anim/ColorTarget.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiDrawList.h"

namespace hp {

class Graphic : public Component, public ColorTarget {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    /// Animator colour tracks tint images and texts (a warning icon's blink).
    void setAnimatedColor(const Color& c) override { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    /// Adds this graphic's quads or text at `where`.
    virtual void emit(UiDrawList& out, const UiPlacement& where) const = 0;

  protected:
    /// The fields every graphic has: "color", "raycastTarget".
    template <class T> static void addGraphicFields(ClassBuilder<T>& b) {
        b.field("color", static_cast<Color T::*>(&T::color_));
        b.field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget_));
    }

    Color color_{1.0f};
    bool raycastTarget_ = true;
};

} // namespace hp
