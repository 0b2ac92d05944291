#pragma once
// Kept so that scenes naming it still load; zooming is CameraMove's.
#include "platform/runtime/Engine.h"

namespace hp {

class PinchZoom : public Behaviour {
    HP_CLASS(PinchZoom)
};

} // namespace hp
