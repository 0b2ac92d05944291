#include "camera/CameraClasses.h"

#include "camera/CameraMove.h"
#include "camera/DragCamera.h"
#include "camera/IntroCameraScript.h"
#include "camera/Orbit.h"
#include "camera/PinchZoom.h"
#include "camera/mainCam.h"

namespace hp {

void registerCameraClasses() {
    ClassRegistry::add(Orbit::staticClass());
    ClassRegistry::add(CameraMove::staticClass());
    ClassRegistry::add(DragCamera::staticClass());
    ClassRegistry::add(IntroCameraScript::staticClass());
    ClassRegistry::add(PinchZoom::staticClass());
    ClassRegistry::add(mainCam::staticClass());
}

} // namespace hp
