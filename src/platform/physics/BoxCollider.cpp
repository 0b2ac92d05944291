/*
 * Registers the box's size as a reflected field and copies it, unscaled, into the description a
 * physics shape is built from.
 */
#include "platform/physics/BoxCollider.h"

namespace hp {

const ClassInfo& BoxCollider::staticClass() {
    static const ClassInfo info =
        Collider::builder<BoxCollider>("BoxCollider").field("size", &BoxCollider::size);
    return info;
}

void BoxCollider::setSize(glm::vec3 s) {
    size = s;
    shapeChanged();
}

void BoxCollider::describeShape(ColliderDesc& desc) const {
    desc.type = ShapeType::Box;
    desc.size = size;
}

} // namespace hp
