/*
 * Works out which pixels a canvas covers and how many of them make one canvas unit, and writes
 * both into its transform. The rectangle comes from the interface system, the factor from a
 * CanvasScaler on the same object, and placeRoot() combines the two. Enabling registers the canvas
 * with the system, disabling takes it off again, and ui_ is set only in between.
 */
#include "platform/ui/Canvas.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace hp {

const ClassInfo& Canvas::staticClass() {
    static const ClassInfo info = ClassBuilder<Canvas>("Canvas")
                                      .field("renderMode", &Canvas::renderMode_)
                                      .field("worldCamera", &Canvas::worldCamera_)
                                      .field("sortingOrder", &Canvas::sortingOrder_)
                                      .method("setSortingOrder", &Canvas::setSortingOrder);
    return info;
}

UiSystem* Canvas::ui() const {
    // While the canvas is not registered ui_ is null, so the system is looked up on the engine
    // instead.
    return ui_ ? ui_ : engine().subsystem<UiSystem>();
}

const GameObject* Canvas::drawingCamera() const {
    return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
}

UiRect Canvas::pixelRect() const {
    const UiSystem* s = ui();
    if (!s) return {0.0f, 0.0f, float(UiSystem::kDefaultWidth), float(UiSystem::kDefaultHeight)};
    return s->canvasPixelRect(drawingCamera());
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactorFor(pixelRect().size()) : 1.0f;
}

glm::vec2 Canvas::logicalSize() const {
    return pixelRect().size() / scaleFactor();
}

glm::vec2 Canvas::placeRoot() {
    Transform& t = transform();
    const UiRect r = pixelRect();
    t.setPosition({r.center(), 0.0f});
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A canvas nested in another (a card over the HUD) takes its scale in screen terms, not on
    // top of its parent canvas's.
    const float s = scaleFactor();
    const glm::vec3 inherited = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's world scale cancels it: with s at 2 under a parent scaled by 4, the
    // local scale is 0.5 and the world scale comes out as 2.
    t.setLocalScale({s / inherited.x, s / inherited.y, 1.0f});
    return r.size() / s; // logicalSize(), without asking the camera and the scaler again
}

void Canvas::awake() {
    placeRoot();
}

void Canvas::onEnable() {
    ui_ = engine().subsystem<UiSystem>();
    if (ui_) ui_->addCanvas(*this);
    placeRoot();
}

void Canvas::onDisable() {
    if (ui_) ui_->removeCanvas(*this);
    ui_ = nullptr;
}

} // namespace hp
