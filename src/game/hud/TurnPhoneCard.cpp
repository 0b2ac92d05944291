/*
 * Compares screen height with width each frame and acts only when the answer changes, so the card
 * and the clock are touched once per turn of the phone. start makes the same check at once, and
 * onDisable takes back a card still showing.
 */
#include "game/hud/TurnPhoneCard.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiSystem.h"

namespace hp {

const ClassInfo& TurnPhoneCard::staticClass() {
    static const ClassInfo info = ClassBuilder<TurnPhoneCard>("TurnPhoneCard")
                                      .field("card", &TurnPhoneCard::card)
                                      .field("freezeTime", &TurnPhoneCard::freezeTime);
    return info;
}

void TurnPhoneCard::start() { update(); }

void TurnPhoneCard::update() {
    const UiSystem* ui = engine().subsystem<UiSystem>();
    if (!ui) return;
    // A square screen counts as sideways and shows no card.
    const bool upright = ui->screenHeight() > ui->screenWidth();
    if (upright != shown_) show(upright);
}

void TurnPhoneCard::onDisable() {
    if (shown_) show(false); // never leave the next screen frozen
}

void TurnPhoneCard::show(bool upright) {
    shown_ = upright;
    if (GameObject* c = card.get()) c->setActive(upright);
    if (!freezeTime) return;
    if (upright) {
        // The scale is saved before it is zeroed, so a game running at 0.01 goes back to 0.01, not
        // to 1.
        heldScale_ = Time::timeScale();
        Time::setTimeScale(0.0f);
    } else {
        Time::setTimeScale(heldScale_);
    }
}

} // namespace hp
