/*
 * Registers a button's fields and its click method by name, and passes a click on to the onClick
 * event while the button can take one.
 */
#include "platform/ui/Button.h"

namespace hp {

const ClassInfo& Button::staticClass() {
    static const ClassInfo info = ClassBuilder<Button>("Button")
                                      .field("interactable", &Button::interactable_)
                                      .field("onClick", &Button::onClick_)
                                      .method("click", &Button::click);
    return info;
}

void Button::addListener(std::function<void()> listener) {
    // The event hands its listeners a float, which this wrapper drops.
    onClick_.addListener([l = std::move(listener)](float) { l(); });
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick_.invoke(gameObject(), MethodArg::none(), 0.0f);
}

} // namespace hp
