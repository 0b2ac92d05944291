#pragma once
// Keeps the screen from sleeping while the game runs (a global setting: it stays so after the
// scene that carried this is gone). Draws nothing, whatever its name says.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class ShowFps : public Behaviour {
    HP_CLASS(ShowFps)
  public:
    void start() override;
};

} // namespace hp
