/*
 * Waits, frame by frame, for the control to become active in the hierarchy, then shows the
 * children once and has them hidden by a delayed call.
 */
#include "hud/HintPanel.h"

namespace hp {

const ClassInfo& HintPanel::staticClass() {
    static const ClassInfo info = ClassBuilder<HintPanel>("HintPanel")
                                      .field("control", &HintPanel::control)
                                      .field("seconds", &HintPanel::seconds)
                                      .method("hide", &HintPanel::hide);
    return info;
}

void HintPanel::update() {
    const GameObject* c = control.get();
    if (!c || !c->activeInHierarchy()) return;
    showChildren(true);
    invoke("hide", seconds);
    setEnabled(false); // shown once: nothing more to watch
}

void HintPanel::hide() { showChildren(false); }

void HintPanel::showChildren(bool on) {
    // The panel's own object stays active, so update keeps running while the hint is hidden.
    for (Transform* t : transform().children()) t->gameObject().setActive(on);
}

} // namespace hp
