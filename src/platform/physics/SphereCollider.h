#pragma once
#include "platform/physics/Collider.h"

namespace hp {

class SphereCollider : public Collider {
    HP_CLASS(SphereCollider)
  public:
    float radius = 0.5f; ///< m, scaled by the object's largest scale
    void setRadius(float r);

  protected:
    void describeShape(ColliderDesc& desc) const override;
};

} // namespace hp
