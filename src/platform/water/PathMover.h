#pragma once
// Walks an object along an authored path of points at a steady speed, facing where it goes.
// Started and stopped by the game (a plane taxiing and taking off).
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace hp {

class PathMover : public Component {
    HP_CLASS(PathMover)
  public:
    std::vector<Ref<Transform>> path; ///< the points, in order
    float speed = 10.0f;              ///< m/s of game time
    bool loop = false;                ///< from the last point back to the first
    bool faceAlongPath = true;        ///< turn the object towards the next point
    bool walkOnStart = false;

    void startWalking();
    void stop() { walking_ = false; }
    bool walking() const { return walking_; }
    /// Index of the point being walked to.
    int target() const { return target_; }

    void start() override;
    void update() override;

    std::string check() const;

  private:
    bool walking_ = false;
    int target_ = 0;
};

} // namespace hp
