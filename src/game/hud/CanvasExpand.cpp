/*
 * Picks whether the canvas scaler matches width or height, and does so again only when the screen
 * size changes.
 */
#include "game/hud/CanvasExpand.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace hp {

const ClassInfo& CanvasExpand::staticClass() {
    static const ClassInfo info = ClassBuilder<CanvasExpand>("CanvasExpand")
                                      .field("referenceAspect", &CanvasExpand::referenceAspect);
    return info;
}

void CanvasExpand::update() {
    const UiSystem* ui = engine().subsystem<UiSystem>();
    CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
    // Without a scaler the size is not stored, so one added later is still fitted.
    if (!ui || !scaler || (ui->screenWidth() == width_ && ui->screenHeight() == height_)) return;
    width_ = ui->screenWidth();
    height_ = ui->screenHeight();
    // 2400x1080: 2400 > 1920, so match height; 1024x768: 1024 < 1365, so match width.
    const bool wider = static_cast<float>(width_) > static_cast<float>(height_) * referenceAspect;
    scaler->setMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

} // namespace hp
