#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hp {

namespace {

constexpr float kPi = 3.14159265358979f;

// Fill shapes are worked out in the quad's unit square, y up as seen on screen: (0, 0) is the
// bottom-left corner.
using Poly = std::array<glm::vec2, 8>;

/// Where a ray from c (inside or on the unit square) leaves the square.
glm::vec2 exitPoint(glm::vec2 c, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    for (int a = 0; a < 2; ++a) {
        if (d[a] > 1e-6f)
            t = std::min(t, (1.0f - c[a]) / d[a]);
        else if (d[a] < -1e-6f)
            t = std::min(t, -c[a] / d[a]);
    }
    return c + d * t;
}

/// The part of the unit square swept from `start` by `sweep` radians (negative: clockwise) about c.
int radial(glm::vec2 c, float start, float sweep, Poly& out) {
    int n = 0;
    out[n++] = c;
    out[n++] = exitPoint(c, start);
    // Corners strictly inside the sweep, in sweep order.
    std::array<std::pair<float, glm::vec2>, 4> corners{};
    int k = 0;
    const float span = std::abs(sweep), dir = sweep < 0.0f ? -1.0f : 1.0f;
    for (glm::vec2 q : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 v = q - c;
        if (v.x * v.x + v.y * v.y < 1e-12f) continue;
        float delta = std::fmod(dir * (std::atan2(v.y, v.x) - start), 2.0f * kPi);
        if (delta < 0.0f) delta += 2.0f * kPi;
        if (delta > 1e-5f && delta < span - 1e-5f) corners[k++] = {delta, q};
    }
    for (int i = 1; i < k; ++i) // at most four
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < k; ++i)
        out[n++] = corners[i].second;
    out[n++] = exitPoint(c, start + sweep);
    return n;
}

/// The visible part of the unit square as a fan around its first point.
int fillShape(const UiFill& f, Poly& p) {
    const float a = std::clamp(f.amount, 0.0f, 1.0f);
    const int o = f.origin & 3;
    const float turn = f.clockwise ? -1.0f : 1.0f; // y up: clockwise is the negative direction
    auto box = [&p](float x0, float y0, float x1, float y1) {
        p[0] = {x0, y0};
        p[1] = {x1, y0};
        p[2] = {x1, y1};
        p[3] = {x0, y1};
        return 4;
    };
    switch (f.method) {
    case FillMethod::Horizontal:
        return o == 1 ? box(1.0f - a, 0, 1, 1) : box(0, 0, a, 1);
    case FillMethod::Vertical:
        return o == 1 ? box(0, 1.0f - a, 1, 1) : box(0, 0, 1, a);
    case FillMethod::Radial90: {
        static constexpr glm::vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const glm::vec2 c = corner[o];
        const float inward = std::atan2(0.5f - c.y, 0.5f - c.x);
        return radial(c, inward - turn * kPi / 4.0f, turn * a * kPi / 2.0f, p);
    }
    case FillMethod::Radial180: {
        static constexpr glm::vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const glm::vec2 c = edge[o];
        const float inward = std::atan2(0.5f - c.y, 0.5f - c.x);
        return radial(c, inward - turn * kPi / 2.0f, turn * a * kPi, p);
    }
    case FillMethod::Radial360: {
        static constexpr float startAt[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi}; // bottom, right, top, left
        return radial({0.5f, 0.5f}, startAt[o], turn * a * 2.0f * kPi, p);
    }
    }
    return 0;
}

constexpr int kRoundSegments = 64;

/// One ring of points on the ellipse inscribed in the unit square, `grow` pixels out from the
/// scaled radius `r` (0.5 is the rim), for a quad of `size` pixels.
glm::vec2 onEllipse(int segment, float r, float grow, glm::vec2 size) {
    // The unit circle's points, worked out once: a round shape is drawn every frame.
    static const std::array<glm::vec2, kRoundSegments + 1> circle = [] {
        std::array<glm::vec2, kRoundSegments + 1> c{};
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kRoundSegments);
            c[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return c;
    }();
    const glm::vec2 p = circle[static_cast<std::size_t>(segment)];
    return {0.5f + p.x * (r + grow / std::max(size.x, 1e-3f)), 0.5f + p.y * (r + grow / std::max(size.y, 1e-3f))};
}

/// A disc or ring: bands from the inside out, each edge half a pixel either side of the true
/// radius so the soft edge neither grows nor shrinks the shape. `vertex` places a point of the
/// unit square (y up) on screen.
template <class Place> void appendRound(const UiQuad& q, const Place& vertex, std::vector<UiVertex>& out) {
    const glm::vec2 size(q.rect.width, q.rect.height);
    struct Edge {
        float r, grow, alpha;
    };
    std::array<Edge, 4> edges{};
    int n = 0;
    if (q.shape == ImageShape::Ring) {
        const float inner = 0.5f * (1.0f - std::clamp(q.ringWidth, 0.0f, 1.0f));
        edges[n++] = {inner, -0.5f, 0.0f};
        edges[n++] = {inner, 0.5f, 1.0f};
    }
    edges[n++] = {0.5f, -0.5f, 1.0f};
    edges[n++] = {0.5f, 0.5f, 0.0f};
    if (q.shape == ImageShape::Disc) {
        const UiVertex centre = vertex({0.5f, 0.5f});
        for (int s = 0; s < kRoundSegments; ++s) {
            out.push_back(centre);
            out.push_back(vertex(onEllipse(s, edges[0].r, edges[0].grow, size)));
            out.push_back(vertex(onEllipse(s + 1, edges[0].r, edges[0].grow, size)));
        }
    }
    for (int e = 0; e + 1 < n; ++e)
        for (int s = 0; s < kRoundSegments; ++s) {
            const Edge &a = edges[e], &b = edges[e + 1];
            const UiVertex a0 = vertex(onEllipse(s, a.r, a.grow, size), a.alpha);
            const UiVertex a1 = vertex(onEllipse(s + 1, a.r, a.grow, size), a.alpha);
            const UiVertex b0 = vertex(onEllipse(s, b.r, b.grow, size), b.alpha);
            const UiVertex b1 = vertex(onEllipse(s + 1, b.r, b.grow, size), b.alpha);
            out.insert(out.end(), {a0, b0, b1, a0, b1, a1});
        }
}

} // namespace

void UiMesh::appendTriangles(const UiQuad& q, std::vector<UiVertex>& out) {
    const float turn = q.rotation * kPi / 180.0f; // clockwise on a y-down screen
    const float cs = std::cos(turn), sn = std::sin(turn);
    auto vertex = [&](glm::vec2 u, float alpha = 1.0f) {
        const glm::vec2 local(q.rect.x + u.x * q.rect.width, q.rect.y + (1.0f - u.y) * q.rect.height);
        const glm::vec2 d = local - q.pivot;
        return UiVertex{
            {q.pivot.x + d.x * cs - d.y * sn, q.pivot.y + d.x * sn + d.y * cs}, {u.x, 1.0f - u.y}, alpha};
    };
    if (q.shape != ImageShape::Rect) {
        appendRound(q, vertex, out);
        return;
    }

    Poly p{};
    int n = 4;
    if (!q.fill.filled)
        p = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    else if (q.fill.amount <= 0.0f)
        return;
    else
        n = fillShape(q.fill, p);

    for (int i = 1; i + 1 < n; ++i) {
        out.push_back(vertex(p[0]));
        out.push_back(vertex(p[i]));
        out.push_back(vertex(p[i + 1]));
    }
}

} // namespace hp
