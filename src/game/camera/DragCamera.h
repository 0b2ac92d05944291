#pragma once
// Switches a CameraMove's dragging on and off for the scene's input bindings.
#include "platform/runtime/Engine.h"

namespace hp {

class CameraMove;

class DragCamera : public Behaviour {
    HP_CLASS(DragCamera)
public:
    Ref<CameraMove> cm; ///< authored, or the rig on "Camera-4-Orbit" after the first frame

    void start() override;
    void EnableDrag(bool state);

private:
    Sequence findRig();
};

} // namespace hp
