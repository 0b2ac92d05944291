#pragma once
// The root of a tree of interface elements. An overlay canvas covers the whole screen and is
// drawn over everything; a camera canvas covers its camera's viewport and is drawn right after
// that camera (without a camera it behaves as an overlay). The interface system places the
// canvas object every frame: its position is the centre of its pixel rectangle and its scale the
// scale factor, so the elements' world positions are screen pixels. A canvas under another canvas is
// a root of its own in the same way, not a part of its parent.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

namespace hp {

class UiSystem;

class Canvas : public Component {
    HP_CLASS(Canvas)
  public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { renderMode_ = m; }
    /// The object carrying the camera that draws this canvas (camera mode).
    GameObject* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(GameObject* camera) { worldCamera_ = camera; }
    /// The camera this canvas is drawn through; null when it is drawn as an overlay.
    const GameObject* drawingCamera() const;
    /// Higher orders draw later (on top) and get the pointer first.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    /// Pixels covered, origin bottom left, y up.
    UiRect pixelRect() const;
    /// Pixels per canvas unit (from a CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    /// The canvas's size in canvas units.
    glm::vec2 logicalSize() const;

    /// Writes the canvas object's position and scale (see the top of this file); returns the
    /// canvas's size in canvas units, worked out on the way.
    glm::vec2 placeRoot();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    UiSystem* ui() const;

    // Authored.
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> worldCamera_;
    int sortingOrder_ = 0;

    UiSystem* ui_ = nullptr; // while registered with it
};

} // namespace hp
