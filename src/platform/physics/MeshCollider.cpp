/*
 * Supplies the point set for a convex hull, copied into the descriptor the physics system builds
 * colliders from.
 */
#include "platform/physics/MeshCollider.h"

namespace hp {

const ClassInfo& MeshCollider::staticClass() {
    static const ClassInfo info = Collider::builder<MeshCollider>("MeshCollider")
                                      .field("points", &MeshCollider::points)
                                      .field("convex", &MeshCollider::convex);
    return info;
}

void MeshCollider::setPoints(std::vector<glm::vec3> p) {
    points = std::move(p);
    shapeChanged();
}

void MeshCollider::describeShape(ColliderDesc& desc) const {
    desc.type = ShapeType::ConvexHull;
    desc.points = points;
    if (desc.points.empty()) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            desc.points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
}

} // namespace hp
