/*
 * Polls a control every frame until it becomes active, then switches on the children of its own
 * object and records how a second object looked at that moment. The hint comes down through a
 * timer or when that second object changes visibility. Both endings go through hide, which also
 * disables the component.
 */
#include "game/hud/HintPanel.h"

#include "platform/ui/Image.h"

namespace hp {
namespace {

bool inView(const Ref<GameObject>& o) {
    const GameObject* go = o.get();
    if (!go || !go->activeInHierarchy()) return false;
    const Image* image = go->getComponent<Image>();
    return !image || image->enabled();
}

} // namespace

const ClassInfo& HintPanel::staticClass() {
    static const ClassInfo info = ClassBuilder<HintPanel>("HintPanel")
                                      .field("control", &HintPanel::control)
                                      .field("seconds", &HintPanel::seconds)
                                      .field("until", &HintPanel::until)
                                      .method("hide", &HintPanel::hide);
    return info;
}

void HintPanel::update() {
    if (shown_) {
        // Either direction of change ends the hint: recorded out of view and now in view, or the
        // reverse.
        if (inView(until) != untilWas_) hide();
        return;
    }
    const GameObject* c = control.get();
    if (!c || !c->activeInHierarchy()) return;
    showChildren(true);
    shown_ = true;
    untilWas_ = inView(until);
    if (seconds > 0.0f) invoke("hide", seconds);
    if (!until) setEnabled(false); // shown once: nothing more to watch
}

void HintPanel::hide() {
    showChildren(false);
    setEnabled(false);
}

void HintPanel::showChildren(bool on) {
    for (Transform* t : transform().children()) t->gameObject().setActive(on);
}

} // namespace hp
