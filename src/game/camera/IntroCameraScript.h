#pragma once
// Ends a level's intro shot: the HUD blinks the screen and, 3 s later, the intro camera hands
// over to the play camera.
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class IntroCameraScript : public Behaviour {
    HP_CLASS(IntroCameraScript)
public:
    /// Slot 0 goes off and slot 1 on at the hand-over.
    std::vector<Ref<GameObject>> camObj = std::vector<Ref<GameObject>>(2);

    /// The scene's intro timeline calls it.
    void showEyesBlink();
    Sequence switchCam();
};

} // namespace hp
