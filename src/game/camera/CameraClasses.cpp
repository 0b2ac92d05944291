/*
 * Hands the ClassInfo of each camera component to the ClassRegistry, so that they are known by
 * name.
 */
#include "game/camera/CameraClasses.h"

#include "game/camera/AccelerometerMovement.h"
#include "game/camera/CabinCanvasManager.h"
#include "game/camera/CamSwitchManager.h"
#include "game/camera/CameraMove.h"
#include "game/camera/DragCamera.h"
#include "game/camera/IntroCameraScript.h"
#include "game/camera/JoystickMobile.h"
#include "game/camera/Orbit.h"
#include "game/camera/PinchZoom.h"
#include "game/camera/PointerScript.h"
#include "game/camera/mainCam.h"

namespace hp {

// Each staticClass builds its ClassInfo on first use and returns the same object afterwards, so
// the references handed over stay valid for the whole run. A new camera component needs its own
// line here.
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
}

} // namespace hp
