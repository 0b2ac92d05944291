#pragma once
// Keeps the whole reference layout of its canvas on screen, whatever the shape: on a screen
// wider than the reference the canvas follows the height, on a narrower one the width, so wide
// phones do not blow the HUD bar up into the radar and 4:3 tablets do not squeeze it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class CanvasExpand : public Behaviour {
    HP_CLASS(CanvasExpand)
  public:
    float referenceAspect = 16.0f / 9.0f; ///< authored: the layout's width over its height

    void start() override { update(); }
    void update() override;

  private:
    int width_ = 0, height_ = 0; // the screen last fitted
};

} // namespace hp
