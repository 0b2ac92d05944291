#pragma once
#include "platform/physics/Collider.h"

namespace hp {

class BoxCollider : public Collider {
    HP_CLASS(BoxCollider)
  public:
    glm::vec3 size{1.0f}; ///< full edge lengths in the object's coordinates, m
    void setSize(glm::vec3 s);

  protected:
    void describeShape(ColliderDesc& desc) const override;
};

} // namespace hp
