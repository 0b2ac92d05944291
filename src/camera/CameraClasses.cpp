/*
 * Registers the camera and pointer classes so that scenes can name them, and hands the HUD a
 * function that switches cameras. The link goes through HudLinks, which this module fills in when
 * it is registered.
 */
#include "camera/CameraClasses.h"

#include "camera/AccelerometerMovement.h"
#include "camera/CabinCanvasManager.h"
#include "camera/CamSwitchManager.h"
#include "camera/CameraMove.h"
#include "camera/DragCamera.h"
#include "camera/IntroCameraScript.h"
#include "camera/JoystickMobile.h"
#include "camera/Orbit.h"
#include "camera/PinchZoom.h"
#include "camera/PointerScript.h"
#include "camera/mainCam.h"
#include "hud/HudLinks.h"

namespace hp {

void registerCameraClasses() {
    ClassRegistry::add(Orbit::staticClass());
    ClassRegistry::add(CameraMove::staticClass());
    ClassRegistry::add(DragCamera::staticClass());
    ClassRegistry::add(IntroCameraScript::staticClass());
    ClassRegistry::add(PinchZoom::staticClass());
    ClassRegistry::add(mainCam::staticClass());
    ClassRegistry::add(CamSwitchManager::staticClass());
    ClassRegistry::add(CabinCanvasManager::staticClass());
    ClassRegistry::add(JoystickMobile::staticClass());
    ClassRegistry::add(AccelerometerMovement::staticClass());
    ClassRegistry::add(PointerScript::staticClass());
    // The HUD's camera button reaches the switcher through this.
    HudLinks::switchCamera = [] {
        // The instance is looked up on every press, not captured, so the button follows the
        // current switcher and does nothing while there is none.
        if (CamSwitchManager* s = CamSwitchManager::instance.get()) s->SwitchCamera();
    };
}

} // namespace hp
