// The triangles a renderer gets for whole and filled quads.
#include "platform/ui/UiMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Checks the triangles made for UI quads mostly by their overall geometry. The measure helper
// turns one quad into triangles and reduces them to a covered area, a centroid and a vertex count;
// the table tests compare the area with an expected fraction and use the centroid to tell where
// the covered part lies. The turned quad and the round shapes also have their vertices inspected
// directly.
struct Shape {
    float area = 0.0f;        // fraction of the quad, soft edges counted by their opacity
    glm::vec2 centroid{0.0f}; // screen pixels
    std::size_t vertices = 0;
};

// Takes every three vertices as one triangle: half the cross product of two edges, times the mean
// corner alpha, which is the exact average of an alpha blended linearly across it. Overlapping
// triangles count twice, so overlap shows up as too much area. The abs makes the result
// independent of winding.
Shape measure(const UiQuad& q) {
    std::vector<UiVertex> v;
    UiMesh::appendTriangles(q, v);
    Shape s;
    s.vertices = v.size();
    glm::vec2 weighted{0.0f};
    // Adding 2 to i avoids size() - 2, which would wrap round for an empty vector.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f *
                           (v[i].alpha + v[i + 1].alpha + v[i + 2].alpha) / 3.0f;
        s.area += area;
        weighted += area * (a + b + c) / 3.0f;
    }
    // Needs the area in pixels, so it has to come before the division below. With nothing drawn
    // the centroid stays at (0, 0).
    if (s.area > 0.0f) s.centroid = weighted / s.area;
    s.area /= q.rect.width * q.rect.height;
    return s;
}

TEST(UiMesh, FilledQuadsCoverTheirFillFromTheirOrigin) {
    // A 200 x 200 quad centred on (200, 200): left is x < 200, bottom is y > 200 (y down).
    enum Side { Any, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        const char* name;
        bool filled;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float area;
        Side side;
    };
    // For example, 0.3 from the left covers x 100 to 160, so the centroid is 70 left of centre. An
    // eighth clockwise from the top is the triangle (200, 200), (200, 100), (300, 100): 5000 of
    // 40000 square pixels, centred about 33 right and 67 up.
    const Case cases[] = {
        {"whole", false, FillMethod::Horizontal, 0.3f, 0, true, 1.0f, Any},
        {"horizontal from the left", true, FillMethod::Horizontal, 0.3f, 0, true, 0.3f, Left},
        {"horizontal from the right", true, FillMethod::Horizontal, 0.3f, 1, true, 0.3f, Right},
        {"vertical from the bottom", true, FillMethod::Vertical, 0.25f, 0, true, 0.25f, Bottom},
        {"vertical from the top", true, FillMethod::Vertical, 0.25f, 1, true, 0.25f, Top},
        {"radial 360 from the bottom, clockwise", true, FillMethod::Radial360, 0.25f, 0, true, 0.25f,
         BottomLeft},
        {"radial 360 from the bottom, anticlockwise", true, FillMethod::Radial360, 0.25f, 0, false, 0.25f,
         BottomRight},
        {"radial 360 from the top, an eighth", true, FillMethod::Radial360, 0.125f, 2, true, 0.125f,
         TopRight},
        {"radial 360 full", true, FillMethod::Radial360, 1.0f, 0, true, 1.0f, Any},
        {"radial 360 three eighths", true, FillMethod::Radial360, 0.375f, 1, true, 0.375f, Any},
        {"radial 180 from the bottom", true, FillMethod::Radial180, 0.5f, 0, true, 0.5f, Left},
        {"radial 180 from the left", true, FillMethod::Radial180, 0.5f, 1, true, 0.5f, Top},
        {"radial 180 full", true, FillMethod::Radial180, 1.0f, 0, false, 1.0f, Any},
        {"radial 90 from the bottom left", true, FillMethod::Radial90, 0.5f, 0, true, 0.5f, TopLeft},
        {"radial 90 from the top right", true, FillMethod::Radial90, 0.5f, 2, true, 0.5f, BottomRight},
        {"radial 90 full", true, FillMethod::Radial90, 1.0f, 3, false, 1.0f, Any},
        {"empty", true, FillMethod::Radial360, 0.0f, 0, true, 0.0f, Any},
    };
    for (const Case& c : cases) {
        UiQuad q;
        q.rect = {100, 100, 200, 200};
        q.pivot = {200, 200};
        q.fill = {c.filled, c.method, c.amount, c.origin, c.clockwise};
        const Shape s = measure(q);
        EXPECT_NEAR(s.area, c.area, 1e-4f) << c.name;
        const glm::vec2 d = s.centroid - glm::vec2(200, 200);
        // The one-pixel margin keeps rounding in a centred shape from passing as a shift.
        const bool left = d.x<-1, right = d.x> 1, top = d.y<-1, bottom = d.y> 1;
        switch (c.side) {
        case Any:
            break;
        case Left:
            EXPECT_TRUE(left) << c.name;
            break;
        case Right:
            EXPECT_TRUE(right) << c.name;
            break;
        case Top:
            EXPECT_TRUE(top) << c.name;
            break;
        case Bottom:
            EXPECT_TRUE(bottom) << c.name;
            break;
        case TopLeft:
            EXPECT_TRUE(top && left) << c.name;
            break;
        case TopRight:
            EXPECT_TRUE(top && right) << c.name;
            break;
        case BottomLeft:
            EXPECT_TRUE(bottom && left) << c.name;
            break;
        case BottomRight:
            EXPECT_TRUE(bottom && right) << c.name;
            break;
        }
        // Zero area could also come from degenerate or transparent triangles; an empty fill must
        // emit no vertices at all.
        if (c.area == 0.0f) {
            EXPECT_EQ(s.vertices, 0u) << c.name;
        }
    }
}

TEST(UiMesh, TurnedQuadsTurnClockwiseAboutTheirPivotWithUvsFromTheTopLeft) {
    UiQuad q;
    q.rect = {100, 100, 200, 200};
    q.pivot = {200, 200};
    // With y down, a clockwise quarter turn maps an offset (x, y) to (-y, x). The corner at (-100,
    // -100) from the pivot goes to (100, -100), which is (300, 100) on screen.
    q.rotation = 90.0f;
    std::vector<UiVertex> v;
    UiMesh::appendTriangles(q, v);
    ASSERT_EQ(v.size(), 6u);
    bool found = false;
    for (const UiVertex& x : v)
        if (x.uv == glm::vec2(0, 0)) { // the sprite's top-left corner ends up top right
            EXPECT_NEAR(x.position.x, 300.0f, 1e-3f);
            EXPECT_NEAR(x.position.y, 100.0f, 1e-3f);
            found = true;
        }
    // Without this the loop would pass even if no vertex had uv (0, 0).
    EXPECT_TRUE(found);
}

TEST(UiMesh, RoundShapesFillTheEllipseInTheirRectWithASoftRim) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* name;
        ImageShape shape;
        float ringWidth;
        UiRect rect;
        float rotation;
        float area; // fraction of the rect
    };
    // An ellipse fills pi/4 of its rect, about 0.785. A ring 0.25 wide leaves a hole of 0.75 times
    // the radius, so 0.75 squared, 0.5625, of the disc is missing and about 0.344 of the rect
    // remains.
    const Case cases[] = {
        {"disc", ImageShape::Disc, 0.1f, {100, 100, 200, 200}, 0.0f, kPi / 4.0f},
        {"ellipse", ImageShape::Disc, 0.1f, {100, 150, 200, 100}, 0.0f, kPi / 4.0f},
        {"turned disc", ImageShape::Disc, 0.1f, {100, 100, 200, 200}, 30.0f, kPi / 4.0f},
        {"ring a quarter wide",
         ImageShape::Ring,
         0.25f,
         {100, 100, 200, 200},
         0.0f,
         kPi / 4.0f * (1.0f - 0.5625f)},
        {"ring the whole way in", ImageShape::Ring, 1.0f, {100, 100, 200, 200}, 0.0f, kPi / 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiQuad q;
        q.rect = c.rect;
        q.pivot = {200, 200};
        q.rotation = c.rotation;
        q.shape = c.shape;
        q.ringWidth = c.ringWidth;
        // If it were applied, only a strip at the left would remain, and the centroid would be far
        // from x 200.
        q.fill = {true, FillMethod::Horizontal, 0.1f, 0, true}; // round shapes ignore the fill
        const Shape s = measure(q);
        EXPECT_NEAR(s.area, c.area, 0.005f);
        EXPECT_NEAR(s.centroid.x, 200.0f, 0.05f);
        EXPECT_NEAR(s.centroid.y, 200.0f, 0.05f);
        std::vector<UiVertex> v;
        UiMesh::appendTriangles(q, v);
        for (const UiVertex& x : v) {
            // On a circle: every point within half a pixel of the rim, the opaque ones inside it.
            const float r = glm::length(x.position - glm::vec2(200, 200)), rim = 0.5f * c.rect.width;
            // Half the width is the rim's distance in every direction only for a square rect, so
            // the ellipse skips these two checks.
            if (c.rect.width == c.rect.height) {
                EXPECT_LE(r, rim + 0.51f);
                if (x.alpha == 1.0f) {
                    EXPECT_LE(r, rim - 0.49f);
                }
            }
            // Partial opacity exists only between vertices, where alpha is blended from clear to
            // opaque.
            EXPECT_TRUE(x.alpha == 0.0f || x.alpha == 1.0f);
        }
    }
}

} // namespace
} // namespace hp::test
