#pragma once
// A platform that travels its waypoints in a straight line from one to the next at `speed`,
// once or round and round, and lets the player's ship ride: a body tagged "Player" resting on
// it is put under the platform's parent while the contact lasts.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>
#include <vector>

namespace hp {

class Loopmove : public Behaviour {
    HP_CLASS(Loopmove)
  public:
    std::vector<Ref<Transform>> waypoints; ///< path points in order
    float waypointRadius = 1.0f;           ///< a point counts as reached within this distance, metres
    bool loop = false;                     ///< after the last point start again (else stop)
    float speed = 2.0f;                    ///< metres per second

    // State.
    int targetwaypoint = 0; ///< index of the point being approached
    Ref<Transform> _transform;

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

    std::string check() const;
};

} // namespace hp
