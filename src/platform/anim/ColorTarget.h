#pragma once
// Something whose colour an animation clip can drive (an interface image, later a tinted
// renderer). The animator finds it among the target object's components, so the animation
// library needs no knowledge of the interface library.
#include "platform/runtime/Reflect.h"

namespace hp {

class ColorTarget {
  public:
    /// Called by the animator each step a colour track covers this object.
    virtual void setAnimatedColor(const Color& color) = 0;

  protected:
    ~ColorTarget() = default;
};

} // namespace hp
