/*
 * Builds the basic meshes from code: solids, flat icon shapes, a ground plane, an ocean grid and a
 * ship's hull. A shape function fills a Builder with vertices and triangle indices, often through
 * shared helpers such as ring, disc and flatFan, and ends with finish(), which moves the data into
 * a Mesh and orients its triangles to the normals. Several shapes compute indices from the order
 * in which vertices were added, so that order must not change on its own. byName builds the
 * default version of a shape on first request and shares it from then on.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

namespace hp::primitives {

namespace {

constexpr float kPi = glm::pi<float>();

// Collects one mesh. finish() moves the arrays out, so a Builder serves for a single shape.
struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
    // Corners go round the outline in order; the diagonal runs from a to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat-shaded triangle with its own vertices.
    void flatTri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-8f) return; // degenerate where stations meet at the bow
        n /= len;
        // Callers need not care about the order of the corners: the normal is flipped whenever it
        // points against `outward`.
        if (glm::dot(n, outward) < 0.0f) n = -n;
        tri(add(a, n, {a.x, a.z}), add(b, n, {b.x, b.z}), add(c, n, {c.x, c.z}));
    }
    Mesh finish() {
        Mesh m(std::move(v), std::move(i));
        m.orientToNormals();
        return m;
    }
};

// A ring of vertices around y at height y, for the round shapes.
void ring(Builder& b, float radius, float y, int segments, float vCoord, glm::vec3 (*normalAt)(float, float),
          float slope) {
    // Adds segments + 1 vertices: the last lies on the first but has u = 1 instead of 0, so the
    // texture does not run backwards across the closing segment.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 p(std::sin(a) * radius, y, std::cos(a) * radius);
        b.add(p, normalAt(a, slope), {static_cast<float>(s) / static_cast<float>(segments), vCoord});
    }
}

glm::vec3 sideNormal(float a, float slope) {
    return glm::normalize(glm::vec3(std::sin(a), slope, std::cos(a)));
}

// Both facings list their triangles in the same order, which suits +y; a disc facing -1 relies on
// finish() to turn them.
void disc(Builder& b, float radius, float y, int segments, float facing) {
    const std::uint32_t centre = b.add({0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.add({std::sin(a) * radius, y, std::cos(a) * radius}, {0.0f, facing, 0.0f},
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s)
        b.tri(centre, first + s, first + s + 1);
}

// Flat shapes: every vertex faces -z and takes its texture coordinates from where it lies in the
// unit square; finish() winds the triangles to match.
constexpr glm::vec3 kFlatNormal{0.0f, 0.0f, -1.0f};

std::uint32_t flatPoint(Builder& b, glm::vec2 p) {
    // Positions run from -0.5 to 0.5, so adding a half gives the texture coordinate: an arrow's
    // tip at (0, 0.5) gets (0.5, 1).
    return b.add({p.x, p.y, 0.0f}, kFlatNormal, p + 0.5f);
}

/// A fan from `centre` round a closed outline (convex, or star-shaped about the centre).
void flatFan(Builder& b, glm::vec2 centre, const std::vector<glm::vec2>& outline) {
    const std::uint32_t c = flatPoint(b, centre);
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (glm::vec2 p : outline)
        flatPoint(b, p);
    const auto n = static_cast<std::uint32_t>(outline.size());
    // The outline does not repeat its first point, so the modulo joins the last point back to it.
    for (std::uint32_t k = 0; k < n; ++k)
        b.tri(c, first + k, first + (k + 1) % n);
}

void flatQuad(Builder& b, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
    // C++ may evaluate these arguments in any order. That is harmless because flatPoint returns
    // the index of its own vertex, but the order of the vertices in the buffer is not fixed.
    b.quad(flatPoint(b, p0), flatPoint(b, p1), flatPoint(b, p2), flatPoint(b, p3));
}

} // namespace

Mesh star(float innerRatio) {
    Builder b;
    std::vector<glm::vec2> outline;
    for (int k = 0; k < 10; ++k) {
        const float a = kPi * static_cast<float>(k) / 5.0f; // from +y, every 36 degrees
        // Even points are tips and odd ones the notches between them. With innerRatio 0.4 the
        // radii alternate between 0.5 and 0.2; a ratio of 1 gives a regular ten-sided shape.
        const float r = k % 2 == 0 ? 0.5f : 0.5f * innerRatio;
        outline.emplace_back(std::sin(a) * r, std::cos(a) * r);
    }
    flatFan(b, {0.0f, 0.0f}, outline);
    return b.finish();
}

Mesh arrow() {
    Builder b;
    const glm::vec2 tip(0.0f, 0.5f), left(-0.4f, -0.5f), notch(0.0f, -0.22f), right(0.4f, -0.5f);
    const std::uint32_t t = flatPoint(b, tip), l = flatPoint(b, left), n = flatPoint(b, notch),
                        r = flatPoint(b, right);
    // The outline is concave at the notch, so it is split there into two halves that share the
    // edge from tip to notch.
    b.tri(t, n, l);
    b.tri(t, r, n);
    return b.finish();
}

Mesh flatDisc(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    std::vector<glm::vec2> outline;
    for (int k = 0; k < segments; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        outline.emplace_back(0.5f * std::sin(a), 0.5f * std::cos(a));
    }
    flatFan(b, {0.0f, 0.0f}, outline);
    return b.finish();
}

Mesh roundedSquare(float radius, int cornerSegments) {
    Builder b;
    // The limit of 0.5 keeps the corner centres from crossing over; at that radius they meet in
    // the middle and the shape is a circle.
    radius = std::clamp(radius, 0.0f, 0.5f);
    cornerSegments = std::max(cornerSegments, 1);
    const float in = 0.5f - radius;
    const std::array<glm::vec2, 4> centres = {glm::vec2(in, in), glm::vec2(-in, in), glm::vec2(-in, -in),
                                              glm::vec2(in, -in)};
    std::vector<glm::vec2> outline;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= cornerSegments; ++k) {
            // Corner c sweeps the quarter turn that starts at c * 90 degrees. The straight sides
            // need no points of their own: with radius 0.1, corner 0 ends at (0.4, 0.5) and corner
            // 1 starts at (-0.4, 0.5), and the fan joins them.
            const float a =
                0.5f * kPi *
                (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(cornerSegments));
            outline.push_back(centres[static_cast<std::size_t>(c)] +
                              radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    flatFan(b, {0.0f, 0.0f}, outline);
    return b.finish();
}

Mesh letterP() {
    Builder b;
    // A stem, two bars and a half ring for the bowl, all one stroke wide.
    constexpr float kStroke = 0.15f, kTop = 0.35f, kBottom = -0.35f, kLeft = -0.22f, kBowlX = 0.0f;
    // These sizes make the bowl meet the bars: its centre is at y = 0.15 and its radii are 0.05
    // and 0.2, so the upper end spans 0.2 to 0.35, as the top bar does, and the lower end spans
    // -0.05 to 0.1.
    constexpr float kOuter = 0.2f, kInner = kOuter - kStroke, kBowlY = kTop - kOuter;
    const float stemRight = kLeft + kStroke;
    flatQuad(b, {kLeft, kBottom}, {stemRight, kBottom}, {stemRight, kTop}, {kLeft, kTop});
    flatQuad(b, {stemRight, kTop - kStroke}, {kBowlX, kTop - kStroke}, {kBowlX, kTop}, {stemRight, kTop});
    const float low = kBowlY - kOuter;
    flatQuad(b, {stemRight, low}, {kBowlX, low}, {kBowlX, low + kStroke}, {stemRight, low + kStroke});
    constexpr int kSegments = 12;
    for (int k = 0; k < kSegments; ++k) {
        // Runs clockwise from +90 to -90 degrees, the right-hand half of the ring.
        const float a0 = kPi * (0.5f - static_cast<float>(k) / kSegments);
        const float a1 = kPi * (0.5f - static_cast<float>(k + 1) / kSegments);
        const glm::vec2 c(kBowlX, kBowlY), d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        flatQuad(b, c + kInner * d0, c + kOuter * d0, c + kOuter * d1, c + kInner * d1);
    }
    return b.finish();
}

Mesh box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // Completes the face's axes so that u, w and n are right-handed and the corners below run
        // counter-clockwise seen from outside. For n = +x, u is +y and w is +z.
        const glm::vec3 w = glm::cross(n, u);
        const std::uint32_t base = static_cast<std::uint32_t>(b.v.size());
        const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
        // Faces do not share vertices, which gives 24 in all, so that each keeps its own flat
        // normal and full texture square. With size (2, 4, 6) the first corner of the +x face is
        // (1, -2, -3).
        for (const glm::vec2& c : corners)
            b.add((n + u * c.x + w * c.y) * h, n, (c + 1.0f) * 0.5f);
        b.quad(base, base + 1, base + 2, base + 3);
    }
    return b.finish();
}

Mesh sphere(float radius, int segments, int rings) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings); // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::sin(a), std::cos(phi), std::sin(phi) * std::cos(a));
            b.add(n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * row + s;
            // In the first and last bands one edge of each cell shrinks to a point at the pole, so
            // only the triangle with area is added. With 8 segments and 4 rings that makes 48
            // triangles instead of 64.
            if (r > 0) b.tri(a, a + row, a + 1);
            if (r < rings - 1) b.tri(a + 1, a + row, a + row + 1);
        }
    return b.finish();
}

Mesh cylinder(float radius, float height, int segments) {
    Builder b;
    const float h = height * 0.5f;
    ring(b, radius, -h, segments, 0.0f, sideNormal, 0.0f);
    ring(b, radius, h, segments, 1.0f, sideNormal, 0.0f);
    for (int s = 0; s < segments; ++s)
        b.quad(s, s + 1, segments + 2 + s, segments + 1 + s);
    disc(b, radius, h, segments, 1.0f);
    disc(b, radius, -h, segments, -1.0f);
    return b.finish();
}

Mesh cone(float radius, float height, int segments) {
    Builder b;
    const float h = height * 0.5f;
    // The upward part of the normal that makes it perpendicular to the side. Radius 0.5 and height
    // 1 give 0.5, or about (0.894 outward, 0.447 up) once normalised. The height must not be zero.
    const float slope = radius / height;
    ring(b, radius, -h, segments, 0.0f, sideNormal, slope);
    // The apex gets one vertex per segment so each side keeps its own normal.
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const std::uint32_t apex =
            b.add({0.0f, h, 0.0f}, sideNormal(a, slope), {(s + 0.5f) / segments, 1.0f});
        // Uses s directly as an index, which holds because the base ring was the first thing
        // added.
        b.tri(s, s + 1, apex);
    }
    disc(b, radius, -h, segments, -1.0f);
    return b.finish();
}

Mesh capsule(float radius, float height, int segments, int capRings) {
    Builder b;
    // `height` includes both caps, so radius 0.5 and height 2 leave 0.5 on either side of the
    // middle. When the height is less than twice the radius this is 0 and the shape is a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    // Rings from the top pole to the bottom pole; the two hemispheres are pushed apart by `half`.
    const int rings = capRings * 2 + 1;
    for (int r = 0; r <= rings; ++r) {
        const bool top = r <= capRings;
        // Repeats the equator, once for each hemisphere. With capRings 4, rows 4 and 5 both have
        // phi at 90 degrees but opposite offsets, and the band between them is the straight wall.
        const int k = top ? r : r - 1;
        const float phi = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
        const float offset = top ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::sin(a), std::cos(phi), std::sin(phi) * std::cos(a));
            b.add(n * radius + glm::vec3(0.0f, offset, 0.0f), n,
                  {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = r * row + s;
            if (r > 0) b.tri(a, a + row, a + 1);
            if (r < rings - 1) b.tri(a + 1, a + row, a + row + 1);
        }
    return b.finish();
}

Mesh plane(glm::vec2 size, glm::ivec2 divisions) {
    Builder b;
    // At least one cell each way, which also keeps the divisions below from dividing by zero. A 2
    // by 3 grid has 12 vertices and 6 cells.
    const glm::ivec2 d = glm::max(divisions, glm::ivec2(1));
    for (int z = 0; z <= d.y; ++z)
        for (int x = 0; x <= d.x; ++x) {
            const glm::vec2 t(static_cast<float>(x) / d.x, static_cast<float>(z) / d.y);
            b.add({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0.0f, 1.0f, 0.0f}, t);
        }
    const int row = d.x + 1;
    for (int z = 0; z < d.y; ++z)
        for (int x = 0; x < d.x; ++x) {
            const std::uint32_t a = z * row + x;
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    return b.finish();
}

Mesh oceanGrid(float radius, int rings, int segments) {
    Builder b;
    rings = std::max(rings, 1);
    segments = std::max(segments, 3);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const auto uvOf = [&](float x, float z) { return glm::vec2(x, z) / (2.0f * radius) + 0.5f; };
    b.add({0.0f, 0.0f, 0.0f}, up, {0.5f, 0.5f});
    for (int r = 1; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        // Squaring packs the rings towards the centre, where the cells are finest: radius 100 with
        // 4 rings gives 6.25, 25, 56.25 and 100.
        const float rr = radius * t * t;
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float x = std::sin(a) * rr, z = std::cos(a) * rr;
            b.add({x, 0.0f, z}, up, uvOf(x, z));
        }
    }
    // Vertex 0 is the centre and ring 1 starts at index 1. The modulo closes the circle without
    // repeated seam vertices, which works because texture coordinates come from position: with 8
    // segments at(1, 8) is 1 again and at(2, 3) is 12.
    const auto at = [&](int ring, int s) {
        return static_cast<std::uint32_t>(1 + (ring - 1) * segments + (s % segments));
    };
    // Triangles are added sector by sector, from the centre outwards, so the indices of one sector
    // form a single run. A sector ends at the spoke where the next begins. Looping over rings
    // first would break up those runs.
    for (int k = 0; k < kOceanGridSectors; ++k) {
        const int first = oceanGridSpoke(segments, k), end = oceanGridSpoke(segments, k + 1);
        for (int s = first; s < end; ++s)
            b.tri(0, at(1, s), at(1, s + 1));
        for (int r = 1; r < rings; ++r)
            for (int s = first; s < end; ++s)
                b.quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }
    return b.finish();
}

Mesh quad(glm::vec2 size) {
    Builder b;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    b.add({-h.x, -h.y, 0.0f}, n, {0, 0});
    b.add({h.x, -h.y, 0.0f}, n, {1, 0});
    b.add({h.x, h.y, 0.0f}, n, {1, 1});
    b.add({-h.x, h.y, 0.0f}, n, {0, 1});
    // The literal indices rely on the four corners being the only vertices, added in order around
    // the outline.
    b.quad(0, 1, 2, 3);
    return b.finish();
}

Mesh hull(float length, float beam, float depth, int stations) {
    Builder b;
    stations = std::max(stations, 3);
    // Cross-section at each station from starboard deck edge round the keel to port deck edge.
    constexpr int kPoints = 5;
    std::vector<std::array<glm::vec3, kPoints>> sections(stations + 1);
    for (int s = 0; s <= stations; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(stations); // 0 transom, 1 bow
        const float z = (t - 0.5f) * length;
        // Full beam for the after part, then a rounded taper to a point at the stem.
        const float taper =
            t < 0.55f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - std::pow((t - 0.55f) / 0.45f, 2.0f)));
        const float halfBeam = 0.5f * beam * taper;
        // The keel rises towards the bow so the forefoot is cut away.
        const float keel = depth * (t < 0.6f ? 1.0f : 1.0f - 0.7f * (t - 0.6f) / 0.4f);
        sections[s] = {glm::vec3(halfBeam, 0.0f, z), glm::vec3(halfBeam * 0.92f, -keel * 0.55f, z),
                       glm::vec3(0.0f, -keel, z), glm::vec3(-halfBeam * 0.92f, -keel * 0.55f, z),
                       glm::vec3(-halfBeam, 0.0f, z)};
    }
    // Side faces point away from a line running fore and aft inside the hull.
    const float axisY = -depth * 0.4f;
    auto side = [&](glm::vec3 a, glm::vec3 bb, glm::vec3 c) {
        const glm::vec3 mid = (a + bb + c) / 3.0f;
        // Taking mid.z away leaves a direction with no fore-and-aft part, which is enough for
        // flatTri to pick the outer side of the face.
        b.flatTri(a, bb, c, mid - glm::vec3(0.0f, axisY, mid.z));
    };
    for (int s = 0; s < stations; ++s)
        for (int p = 0; p + 1 < kPoints; ++p) {
            side(sections[s][p], sections[s + 1][p], sections[s + 1][p + 1]);
            side(sections[s][p], sections[s + 1][p + 1], sections[s][p + 1]);
        }
    // Deck, flat at y = 0.
    for (int s = 0; s < stations; ++s) {
        // Points 0 and 4 are the two deck edges. At the bow they coincide, so the last station
        // adds one triangle and flatTri drops the other.
        b.flatTri(sections[s][0], sections[s + 1][0], sections[s + 1][4], {0, 1, 0});
        b.flatTri(sections[s][0], sections[s + 1][4], sections[s][4], {0, 1, 0});
    }
    // Flat transom.
    const auto& stern = sections[0];
    // A fan from the starboard deck edge: three triangles close the five-point section.
    for (int p = 1; p + 1 < kPoints; ++p)
        b.flatTri(stern[0], stern[p], stern[p + 1], {0, 0, -1});
    // Texture coordinates as seen from above: u across the beam, v from transom to bow.
    for (Vertex& v : b.v)
        v.uv = {v.position.x / beam + 0.5f, v.position.z / length + 0.5f};
    return b.finish();
}

// Returns null for an unknown name and stores nothing for it. Known meshes stay in a static map,
// so repeated calls share one object. "Cube" and "Box" are separate keys and so build two equal
// meshes.
std::shared_ptr<const Mesh> byName(std::string_view name) {
    using Factory = std::function<Mesh()>;
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"Cube", [] { return box(); }},
        {"Box", [] { return box(); }},
        {"Sphere", [] { return sphere(); }},
        {"Cylinder", [] { return cylinder(); }},
        {"Cone", [] { return cone(); }},
        {"Capsule", [] { return capsule(); }},
        {"Plane", [] { return plane(); }},
        {"Quad", [] { return quad(); }},
        {"Hull", [] { return hull(); }},
        {"Star", [] { return star(); }},
        {"Arrow", [] { return arrow(); }},
        {"Disc", [] { return flatDisc(); }},
        {"RoundedSquare", [] { return roundedSquare(); }},
        {"LetterP", [] { return letterP(); }},
    };
    // std::less<> lets both maps be searched with the string_view itself; a std::string is made
    // only when a new mesh is stored.
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> built;
    if (auto it = built.find(name); it != built.end()) return it->second;
    auto f = factories.find(name);
    if (f == factories.end()) return nullptr;
    auto mesh = std::make_shared<const Mesh>(f->second());
    built.emplace(std::string(name), mesh);
    return mesh;
}

} // namespace hp::primitives
