/*
 * Gives input bindings a switch for a CameraMove's canDrag flag, finding the rig by name if none
 * was authored.
 */
#include "game/camera/DragCamera.h"

#include "game/camera/CameraMove.h"

namespace hp {

const ClassInfo& DragCamera::staticClass() {
    static const ClassInfo info = ClassBuilder<DragCamera>("DragCamera")
                                      .field("cm", &DragCamera::cm)
                                      .method("EnableDrag", &DragCamera::EnableDrag);
    return info;
}

void DragCamera::start() { startSequence(findRig()); }

Sequence DragCamera::findRig() {
    // The lookup waits for the end of the frame, which gives other objects' start-up a chance to
    // run first.
    co_await endOfFrame();
    if (!cm)
        if (GameObject* go = engine().find("Camera-4-Orbit")) cm = go->getComponent<CameraMove>();
    if (!cm) setEnabled(false);
}

void DragCamera::EnableDrag(bool state) {
    // Does nothing while no rig is known.
    if (CameraMove* rig = cm.get()) rig->canDrag = state;
}

} // namespace hp
