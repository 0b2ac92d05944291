#pragma once
// The switch of a lift: the lift's Loopmove sleeps from the start until either end of the ship
// ("front wheel", "rear wheel") enters this volume.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class enabellift : public Behaviour {
    HP_CLASS(enabellift)
  public:
    Ref<GameObject> Liftbase; ///< the lift, carrying a Loopmove

    void start() override;
    void onTriggerEnter(Collider& other) override;

    std::string check() const;

  private:
    void setLift(bool on);
};

} // namespace hp
