#pragma once
#include "platform/physics/Collider.h"

namespace hp {

class CapsuleCollider : public Collider {
    HP_CLASS(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f; ///< end to end, caps included, m
    int direction = 1;   ///< the long axis: 0 x, 1 y, 2 z
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);

  protected:
    void describeShape(ColliderDesc& desc) const override;
};

} // namespace hp
