#pragma once
// A tutorial hint beside a control: its children show the first time the control comes into
// view, for a few seconds of game time (so a hint lingers while the game runs slow), or until
// what the hint asks for has happened. The tutorial reveals the lever, the wheel and the camera
// button; this says what each is for.
#include "platform/runtime/Engine.h"

namespace hp {

class HintPanel : public Behaviour {
    HP_CLASS(HintPanel)
public:
    Ref<GameObject> control; ///< authored: the control the hint explains
    float seconds = 4.0f;    ///< authored: game time the hint stays up; 0: no time limit
    /// Authored, optional: the hint stays until this object changes, coming into view if it was
    /// out of view when the hint came up (the lever after the horn), or leaving it if it was in
    /// view (the tutorial's overlay, which the control the hint asks for takes away). In view:
    /// active, and its image, if it has one, enabled.
    Ref<GameObject> until;

    void update() override;
    /// Takes the hint down; its work is done.
    void hide();

private:
    void showChildren(bool on);

    bool shown_ = false;
    bool untilWas_ = false; ///< `until` in view when the hint came up
};

} // namespace hp
