/*
 * Reflects the capsule's radius, height and direction and passes them on unscaled; each setter
 * stores its value and then asks for a rebuild, which a direct write to the field does not do.
 */
#include "platform/physics/CapsuleCollider.h"

namespace hp {

const ClassInfo& CapsuleCollider::staticClass() {
    static const ClassInfo info = Collider::builder<CapsuleCollider>("CapsuleCollider")
                                      .field("radius", &CapsuleCollider::radius)
                                      .field("height", &CapsuleCollider::height)
                                      .field("direction", &CapsuleCollider::direction);
    return info;
}

void CapsuleCollider::setRadius(float r) {
    radius = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction = axis;
    shapeChanged();
}

// A direction outside 0 to 2 is passed on as it is; buildShape throws for it.
void CapsuleCollider::describeShape(ColliderDesc& desc) const {
    desc.type = ShapeType::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.axis = direction;
}

} // namespace hp
