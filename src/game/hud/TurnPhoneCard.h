#pragma once
// Harbor Pilot plays with the phone on its side: the wheel and the lever want both thumbs. Held
// upright (the screen taller than wide), a screen shows this card over everything instead of a
// squeezed layout, and a level's clock stands still until the phone is turned back.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class TurnPhoneCard : public Behaviour {
    HP_CLASS(TurnPhoneCard)
  public:
    Ref<GameObject> card;    ///< authored: the full-screen card, inactive in the file
    bool freezeTime = false; ///< authored: hold game time while the card is up (levels)

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void show(bool upright);

    bool shown_ = false;
    float heldScale_ = 1.0f; // the time scale to give back when the phone is turned
};

} // namespace hp
