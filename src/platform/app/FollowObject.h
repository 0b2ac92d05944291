#pragma once
// Keeps an object with the first active object of a tag: a cabin camera rig riding on the
// player's ship, a top camera hovering over it, the radar's centre and its camera over the ship
// at their own height. The ship is spawned at run time, so a scene cannot point at it; a tag
// finds it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace hp {

class FollowObject : public Behaviour {
    HP_CLASS(FollowObject)
public:
    std::string tag = "Player";
    glm::vec3 offset{0.0f};      ///< from the target: in its own axes when followRotation, else world axes
    bool followRotation = false; ///< take the target's rotation too (a rig on board)
    bool keepHeight = false;     ///< follow across only: y stays the object's own (the radar plane)
    bool followHeading = false;  ///< turn with the target's heading about y, over the object's own
                                 ///< rotation at start (a flat marker showing where the ship points)

    void start() override;

    void lateUpdate() override;

private:
    Ref<GameObject> target_;
    glm::quat ownRotation_{1.0f, 0.0f, 0.0f, 0.0f}; // at start, for followHeading
};

} // namespace hp
