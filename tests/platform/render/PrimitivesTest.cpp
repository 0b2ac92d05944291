// Procedural meshes: sizes as scenes expect them, unit normals that agree with the winding
// (clockwise from outside), texture coordinates inside the texture.
#include "platform/render/Primitives.h"

#include "platform/render/Model.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hp {
namespace {

// Measures generated meshes through their vertices, indices and bounds, without a renderer. This
// helper holds the rules shared by the shape, ocean grid and bake tests, and the other tests add
// what is special to closed shapes and flat icons. Its ASSERT leaves only the helper, so the
// calling test carries on after an empty mesh. Disagreeing triangles are counted and reported once
// per mesh, not one by one.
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
        // The cross product takes its direction from the index order, so swapping two indices of a
        // triangle flips it.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle squeezed to a line or point has no direction to compare.
        if (glm::length(face) < 1e-9f) continue;
        // Only the sign matters, so the three normals are summed without scaling. Zero counts as
        // disagreeing too.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
}

TEST(Primitives, ShapesHaveTheirUnitSizesAndConsistentFaces) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
    };
    // The star's numbers follow from tips on a circle of radius 0.5: 0.5 sin 72° = 0.4755 to the
    // sides and 0.5 cos 36° = 0.4045 below, with the top tip at 0.5.
    const Case cases[] = {
        {"Cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Cone", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"Hull", {-1.0f, -1.0f, -3.0f}, {1.0f, 0.0f, 3.0f}},
        {"Star", {-0.4755f, -0.4045f, 0.0f}, {0.4755f, 0.5f, 0.0f}},
        {"Arrow", {-0.4f, -0.5f, 0.0f}, {0.4f, 0.5f, 0.0f}},
        {"Disc", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"RoundedSquare", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"LetterP", {-0.22f, -0.35f, 0.0f}, {0.2f, 0.35f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = primitives::byName(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh, primitives::byName(c.name)) << "built once, then shared";
        for (int axis = 0; axis < 3; ++axis) {
            // Compared per axis, so a failure names the side that is off. The 0.02 allows for
            // rounded outlines built from straight pieces.
            EXPECT_NEAR(mesh->boundsMin()[axis], c.min[axis], 0.02f) << "axis " << axis;
            EXPECT_NEAR(mesh->boundsMax()[axis], c.max[axis], 0.02f) << "axis " << axis;
        }
        expectWellFormed(*mesh);
    }
    // An unknown name gives null, not a substitute shape.
    EXPECT_EQ(primitives::byName("Teapot"), nullptr);
}

TEST(Primitives, OceanGridIsFineAtTheCentreAndCoarseAtTheRim) {
    const Mesh grid = primitives::oceanGrid(100.0f, 10, 16);
    expectWellFormed(grid);
    // The middle is a fan of 16 triangles. Ten rings leave 9 bands of 16 quads, two triangles
    // each, so 16 + 288 = 304.
    EXPECT_EQ(grid.triangleCount(), 16u + 9u * 16u * 2u);
    EXPECT_NEAR(grid.boundsMax().x, 100.0f, 1.0f);
    EXPECT_NEAR(grid.boundsMin().z, -100.0f, 1e-3f);
    // Ring spacing grows outwards: the first ring is 1 m out, the last gap is 19 m.
    EXPECT_NEAR(glm::length(grid.vertices()[1].position), 1.0f, 1e-4f);
    // Vertex 0 is the centre and each ring adds 16, so index 129 opens the ninth ring. Radii grow
    // with the square of the ring number: 100 × 0.9² = 81, as the first ring is 100 × 0.1² = 1.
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
                // These shapes surround the origin, so an outward normal leans the same way as the
                // vertex position. A vertex at the origin has no such direction and is passed
                // over.
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
            }
    }
}

TEST(Primitives, FlatIconsFaceUpWhenLaidOnTheRadarPlaneAndPointNorth) {
    // A radar marker lies at 90 degrees about x: its face must then look up at the radar camera
    // and its +y point to +z (north on the radar).
    const glm::mat4 flat = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    for (const char* name : {"Star", "Arrow", "Disc", "RoundedSquare", "LetterP"}) {
        SCOPED_TRACE(name);
        const Mesh& m = *primitives::byName(name);
        float area = 0.0f;
        const auto& idx = m.indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 a = m.vertices()[idx[i]].position, b = m.vertices()[idx[i + 1]].position,
                            c = m.vertices()[idx[i + 2]].position;
            area += 0.5f * glm::length(glm::cross(b - a, c - a));
        }
        EXPECT_GT(area, 0.1f); // not degenerate
        for (const Vertex& v : m.vertices()) {
            // The w of 0 keeps this a pure direction. The turn maps (0, 0, -1) to (0, 1, 0), so
            // the icons must be modelled with normals along -z.
            EXPECT_NEAR(glm::dot(glm::vec3(flat * glm::vec4(v.normal, 0.0f)), glm::vec3(0, 1, 0)), 1.0f,
                        1e-5f);
            EXPECT_EQ(v.position.z, 0.0f);
        }
    }
    // The star's five tips, one pointing up.
    int tips = 0;
    // A tip is a vertex 0.5 from the centre. Exactly five must match, so a mesh that repeated a
    // tip vertex would fail as well.
    bool up = false;
    for (const Vertex& v : primitives::byName("Star")->vertices())
        if (std::abs(glm::length(v.position) - 0.5f) < 1e-4f) {
            ++tips;
            up = up || glm::length(v.position - glm::vec3(0, 0.5f, 0)) < 1e-4f;
        }
    EXPECT_EQ(tips, 5);
    EXPECT_TRUE(up);
    const glm::vec3 north = glm::vec3(flat * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_NEAR(north.z, 0.5f, 1e-5f);
}

TEST(Model, BakeMergesPartsAndKeepsFacesOutwardUnderAMirror) {
    Model ship;
    ship.add(primitives::byName("Hull"));
    ship.add(primitives::byName("Cube"), glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), 1);
    // The negative x scale is a mirror, which reverses the winding. Baking has to undo that, or
    // expectWellFormed below finds triangles that disagree with their normals.
    ship.add(primitives::byName("Cylinder"), glm::scale(glm::mat4(1.0f), {-0.1f, 1.0f, 0.1f}), 1);
    // Slots are counted, not parts: the hull takes the default slot and the other two share slot
    // 1.
    EXPECT_EQ(ship.slotCount(), 2);
    const Mesh all = ship.bake();
    const Mesh cabin = ship.bake(1);
    // bake() without a slot merges every part and bake(1) only those of slot 1, so the hull is the
    // whole difference.
    EXPECT_EQ(all.triangleCount(), primitives::byName("Hull")->triangleCount() + cabin.triangleCount());
    // The cube is lifted by 0.5 and tops out at 0.5 + 0.5 = 1, the same height as the cylinder.
    EXPECT_NEAR(cabin.boundsMax().y, 1.0f, 1e-4f);
    expectWellFormed(all);
}

} // namespace
} // namespace hp
