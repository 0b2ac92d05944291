/*
 * Finds the cabin camera by name at start and hands it to the Canvas on the same object, if there
 * is one.
 */
#include "game/camera/CabinCanvasManager.h"

#include "platform/ui/Canvas.h"

namespace hp {

const ClassInfo& CabinCanvasManager::staticClass() {
    static const ClassInfo info = ClassBuilder<CabinCanvasManager>("CabinCanvasManager");
    return info;
}

void CabinCanvasManager::start() {
    cabin_cams = engine().findAny("CabinCam");
    if (auto* canvas = getComponent<Canvas>()) canvas->setWorldCamera(cabin_cams.get());
}

} // namespace hp
