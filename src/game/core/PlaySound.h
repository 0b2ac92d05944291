#pragma once
// Two effects for scene bindings (animation events, controls).
#include "platform/runtime/Engine.h"

namespace hp {

class PlaySound : public Behaviour {
    HP_CLASS(PlaySound)
public:
    void playSwishSound(); ///< POPUP
    void playChungSound(); ///< CHUNG
};

} // namespace hp
