/*
 * Turns a collider description into a Bullet shape with the owner's scale baked into its
 * dimensions. Box, sphere and capsule use the scale's absolute value, while hull points keep its
 * sign, so a negative scale mirrors a hull. The description's center and rotation are not applied
 * here.
 */
#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <stdexcept>
#include <string>

namespace hp::bullet {

namespace {
// Convex hulls grow by their margin; keep it thin so authored corners stay where they are.
constexpr btScalar kHullMargin = 0.01f;
} // namespace

std::unique_ptr<btCollisionShape> buildShape(const ColliderDesc& d) {
    const glm::vec3 s = glm::abs(d.scale);
    switch (d.type) {
    case ShapeType::Box:
        // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box from
        // having zero thickness.
        return std::make_unique<btBoxShape>(toBt(glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(1e-4f))));
    case ShapeType::Sphere:
        return std::make_unique<btSphereShape>(std::abs(d.radius) * std::max({s.x, s.y, s.z}));
    case ShapeType::Capsule: {
        if (d.axis < 0 || d.axis > 2)
            throw std::invalid_argument("physics: capsule axis " + std::to_string(d.axis) +
                                        " is not 0, 1 or 2");
        const int u = (d.axis + 1) % 3, w = (d.axis + 2) % 3;
        const float r = std::abs(d.radius) * std::max(s[u], s[w]);
        // Bullet's height leaves out the caps: height 2 with radius 0.5 at scale 1 gives 1, and
        // radius 1 or more gives 0, a sphere.
        const float h = std::max(0.0f, std::abs(d.height) * s[d.axis] - 2.0f * r);
        if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ShapeType::ConvexHull: {
        if (d.points.empty()) throw std::invalid_argument("physics: convex collider has no points");
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : d.points)
            hull->addPoint(toBt(p * d.scale), false);
        // The points were added without updating the bounds, so they are computed once here.
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
    }
    }
    throw std::invalid_argument("physics: unknown collider shape");
}

} // namespace hp::bullet
