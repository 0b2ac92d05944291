#pragma once
// A convex collider around a set of points (a mesh's vertices). Always convex: the physics
// has no concave shapes for moving bodies, and the game only needs hulls.
#include "platform/physics/Collider.h"

#include <vector>

namespace hp {

class MeshCollider : public Collider {
    HP_CLASS(MeshCollider)
  public:
    std::vector<glm::vec3> points; ///< object coordinates; empty means a unit cube
    bool convex = true;            ///< authored for completeness; treated as true
    void setPoints(std::vector<glm::vec3> p);

  protected:
    void describeShape(ColliderDesc& desc) const override;
};

} // namespace hp
