#pragma once
// A tutorial hint beside a control: its children show the first time the control comes into
// view, for a few seconds of game time (so a hint lingers while the game runs slow). The
// tutorial reveals the lever, the wheel and the camera button; this says what each is for.
#include "runtime/Engine.h"

namespace hp {

class HintPanel : public Behaviour {
    HP_CLASS(HintPanel)
public:
    Ref<GameObject> control; ///< authored: the control the hint explains
    float seconds = 4.0f;    ///< authored: game time the hint stays up

    void update() override;
    /// Takes the hint down; its work is done.
    void hide();

private:
    void showChildren(bool on);
};

} // namespace hp
