#pragma once
// Draws the cabin's instruments through the cabin camera.
#include "platform/runtime/Engine.h"

namespace hp {

class CabinCanvasManager : public Behaviour {
    HP_CLASS(CabinCanvasManager)
public:
    Ref<GameObject> cabin_cams; ///< "CabinCam", found when it starts

    void start() override;
};

} // namespace hp
