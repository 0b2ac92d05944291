/*
 * Gives a collider the shape of a sphere; a new radius is stored before shapeChanged() runs, so
 * describeShape() then reports the new value.
 */
#include "platform/physics/SphereCollider.h"

namespace hp {

const ClassInfo& SphereCollider::staticClass() {
    static const ClassInfo info =
        Collider::builder<SphereCollider>("SphereCollider").field("radius", &SphereCollider::radius);
    return info;
}

void SphereCollider::setRadius(float r) {
    radius = r;
    shapeChanged();
}

void SphereCollider::describeShape(ColliderDesc& desc) const {
    desc.type = ShapeType::Sphere;
    desc.radius = radius;
}

} // namespace hp
