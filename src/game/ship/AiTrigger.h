#pragma once
// A volume that wakes the level's waiting ship (tagged "BoatOn") when the player's ship sails in.
// The player's ship is known by its object's name: a copy of a "Player" template.
#include "platform/runtime/Engine.h"

namespace hp {

class AiTrigger : public Behaviour {
    HP_CLASS(AiTrigger)
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace hp
