/*
 * Blinks the screen and, through a delayed sequence, changes which objects are active, ending the
 * intro shot.
 */
#include "game/camera/IntroCameraScript.h"

#include "game/camera/CameraViews.h"

namespace hp {

const ClassInfo& IntroCameraScript::staticClass() {
    static const ClassInfo info = ClassBuilder<IntroCameraScript>("IntroCameraScript")
                                      .field("camObj", &IntroCameraScript::camObj)
                                      .method("showEyesBlink", &IntroCameraScript::showEyesBlink)
                                      .method("switchCam", &IntroCameraScript::switchCam);
    return info;
}

void IntroCameraScript::showEyesBlink() {
    blinkScreen();
    // Started by name, so the string must match the "switchCam" registered in staticClass.
    startSequence("switchCam");
}

Sequence IntroCameraScript::switchCam() {
    co_await waitSeconds(3.0f);
    if (name() == "IntroCam") {
        // The intro object goes off before the play one comes on. Empty or absent slots are
        // skipped.
        if (camObj.size() > 0 && camObj[0]) camObj[0]->setActive(false);
        if (camObj.size() > 1 && camObj[1]) camObj[1]->setActive(true);
    } else {
        // On an object with another name, camObj is ignored and the object just switches itself
        // off.
        gameObject().setActive(false);
    }
}

} // namespace hp
