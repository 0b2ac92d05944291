// Procedural meshes: sizes as scenes expect them, unit normals that agree with the winding
// (clockwise from outside), texture coordinates inside the texture.
#include "render/Primitives.h"

#include "render/Model.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hp {
namespace {

void expectWellFormed(const Mesh& mesh) {
    ASSERT_GT(mesh.triangleCount(), 0u);
    for (const Vertex& v : mesh.vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
        EXPECT_GE(v.uv.y, -1e-5f);
        EXPECT_LE(v.uv.y, 1.0f + 1e-5f);
    }
    int disagreeing = 0;
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex &a = mesh.vertices()[idx[i]], &b = mesh.vertices()[idx[i + 1]],
                     &c = mesh.vertices()[idx[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
}

TEST(Primitives, ShapesHaveTheirUnitSizesAndConsistentFaces) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"Cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Cone", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"Hull", {-1.0f, -1.0f, -3.0f}, {1.0f, 0.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = primitives::byName(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh, primitives::byName(c.name)) << "built once, then shared";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->boundsMin()[axis], c.min[axis], 0.02f) << "axis " << axis;
            EXPECT_NEAR(mesh->boundsMax()[axis], c.max[axis], 0.02f) << "axis " << axis;
        }
        expectWellFormed(*mesh);
    }
    EXPECT_EQ(primitives::byName("Teapot"), nullptr);
}

TEST(Primitives, OceanGridIsFineAtTheCentreAndCoarseAtTheRim) {
    const Mesh grid = primitives::oceanGrid(100.0f, 10, 16);
    expectWellFormed(grid);
    EXPECT_EQ(grid.triangleCount(), 16u + 9u * 16u * 2u);
    EXPECT_NEAR(grid.boundsMax().x, 100.0f, 1.0f);
    EXPECT_NEAR(grid.boundsMin().z, -100.0f, 1e-3f);
    // Ring spacing grows outwards: the first ring is 1 m out, the last gap is 19 m.
    EXPECT_NEAR(glm::length(grid.vertices()[1].position), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(grid.vertices()[1 + 8 * 16].position), 81.0f, 1e-3f);
    for (const Vertex& v : grid.vertices())
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

TEST(Primitives, ClosedShapesFaceOutward) {
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Cone", "Capsule"}) {
        SCOPED_TRACE(name);
        const Mesh& m = *primitives::byName(name);
        for (const Vertex& v : m.vertices())
            if (glm::length(v.position) > 1e-4f) {
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
            }
    }
}

TEST(Model, BakeMergesPartsAndKeepsFacesOutwardUnderAMirror) {
    Model ship;
    ship.add(primitives::byName("Hull"));
    ship.add(primitives::byName("Cube"), glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), 1);
    ship.add(primitives::byName("Cylinder"), glm::scale(glm::mat4(1.0f), {-0.1f, 1.0f, 0.1f}), 1);
    EXPECT_EQ(ship.slotCount(), 2);
    const Mesh all = ship.bake();
    const Mesh cabin = ship.bake(1);
    EXPECT_EQ(all.triangleCount(), primitives::byName("Hull")->triangleCount() + cabin.triangleCount());
    EXPECT_NEAR(cabin.boundsMax().y, 1.0f, 1e-4f);
    expectWellFormed(all);
}

} // namespace
} // namespace hp
