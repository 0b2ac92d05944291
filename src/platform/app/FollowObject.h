#pragma once
// Keeps an object with the first active object of a tag: a cabin camera rig riding on the
// player's ship, a top camera hovering over it. The ship is spawned at run time, so a scene
// cannot point at it; a tag finds it.
#include <string>

#include <glm/vec3.hpp>

#include "runtime/Component.h"
#include "runtime/Reflect.h"

namespace hp {

class FollowObject : public Behaviour {
    HP_CLASS(FollowObject)
public:
    std::string tag = "Player";
    glm::vec3 offset{0.0f};      ///< from the target: in its own axes when followRotation, else world axes
    bool followRotation = false; ///< take the target's rotation too (a rig on board)

    void lateUpdate() override;

private:
    Ref<GameObject> target_;
};

} // namespace hp
