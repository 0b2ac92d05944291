#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hp {

enum class ShapeType { Box, Sphere, Capsule, ConvexHull };

/// One collision shape, placed relative to its body (or to its own pose for a static collider).
struct ColliderDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 size{1.0f};          ///< box: full edge lengths, m
    float radius = 0.5f;           ///< sphere and capsule, m
    float height = 2.0f;           ///< capsule: end to end including both caps, m
    int axis = 1;                  ///< capsule: 0 x, 1 y, 2 z
    std::vector<glm::vec3> points; ///< convex hull corners, local coordinates
    glm::vec3 scale{1.0f};         ///< the owner's scale, baked into the shape's size when it is built
    glm::vec3 center{0.0f};        ///< offset from the body origin in the body's axes, m (not scaled)
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< orientation relative to the body
    bool isTrigger = false;                     ///< reports overlaps, never pushes
    int layer = 0;                              ///< 0..31
    bool enabled = true;
    void* userData = nullptr; ///< handed back in contact events
};

} // namespace hp
