/*
 * Shows and hides a pop-up by switching its first child, leaving the root's own active state
 * alone; opening plays a sound, closing is silent.
 */
#include "game/frontend/PopUpPanel.h"

#include "game/core/SoundManager.h"
#include "game/frontend/FrontendSteps.h"

namespace hp {

const ClassInfo& PopUpPanel::staticClass() {
    static const ClassInfo info = ClassBuilder<PopUpPanel>("PopUpPanel")
                                      .method("open", &PopUpPanel::open)
                                      .method("close", &PopUpPanel::close);
    return info;
}

void PopUpPanel::open() {
    // A root without children has no panel, so neither the switch nor the sound happens.
    if (transform().childCount() == 0) return;
    transform().child(0)->gameObject().setActive(true);
    FrontendSteps::effect(Sounds::POPUP);
}

void PopUpPanel::close() { FrontendSteps::closePanel(&gameObject()); }

bool PopUpPanel::isOpen() const { return FrontendSteps::panelOpen(&gameObject()); }

} // namespace hp
