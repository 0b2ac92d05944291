/*
 * Turns triangles near the waterline into a grid of distances to the shore. addTriangle() cuts
 * each triangle to a thin slice of height and keeps its outline from above in pieces_, while lo_
 * and hi_ grow round the kept outlines. build() then sizes the grid from those bounds, sets shore
 * cells to zero and spreads distances outwards from them. distanceAt() and bytes() only read the
 * result, so all triangles must be added before build() and both called after it.
 */
#include "platform/water/ShoreField.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace hp {

namespace {
// The slice round the waterline that counts as shore: deep enough for the troughs of a swell,
// low enough that a pier's deck over open water does not.
constexpr float kBelow = 1.0f, kAbove = 0.6f;

// Keeps the part of polygon `in` (n points) on the side of height `y` that `keepAbove` says.
int clipAt(const glm::vec3* in, int n, float y, bool keepAbove, glm::vec3* out) {
    // da and db are heights measured towards the kept side, so negative means cut away. Where an
    // edge changes side, the crossing is added: from a.y = 2 to b.y = -2 with y = 0 the factor is
    // 2 / 4, the midpoint. The divisor cannot be zero there because the two signs differ.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec3& a = in[i];
        const glm::vec3& b = in[(i + 1) % n];
        const float da = keepAbove ? a.y - y : y - a.y;
        const float db = keepAbove ? b.y - y : y - b.y;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}
} // namespace

ShoreField::ShoreField(float waterLevel, float extent) : level_(waterLevel), extent_(extent) {}

void ShoreField::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const float lowest = std::min({a.y, b.y, c.y}), highest = std::max({a.y, b.y, c.y});
    if (highest < level_ - kBelow || lowest > level_ + kAbove) return;
    const glm::vec3 tri[3] = {a, b, c};
    // Each cut of a convex polygon adds at most one corner: 3 become 4, then 5, which is also the
    // size of Piece::p.
    glm::vec3 upper[4], both[5];
    const int n1 = clipAt(tri, 3, level_ - kBelow, true, upper);
    const int n2 = clipAt(upper, n1, level_ + kAbove, false, both);
    if (n2 == 0) return;
    Piece piece{};
    piece.n = n2;
    const float half = 0.5f * extent_;
    bool inside = false;
    for (int i = 0; i < n2; ++i) {
        // The second coordinate holds world z from here on. A vertical wall flattens to a line.
        piece.p[i] = {both[i].x, both[i].z};
        inside = inside || (std::abs(piece.p[i].x) <= half && std::abs(piece.p[i].y) <= half);
    }
    // One corner inside the square keeps the whole piece, so lo_ and hi_ may reach beyond it;
    // build() clamps them.
    if (!inside) return;
    for (int i = 0; i < n2; ++i) {
        lo_ = glm::min(lo_, piece.p[i]);
        hi_ = glm::max(hi_, piece.p[i]);
    }
    pieces_.push_back(piece);
}

void ShoreField::build(int maxCells, float minCell) {
    width_ = height_ = 0;
    distance_.clear();
    if (pieces_.empty()) return;
    const float half = 0.5f * extent_;
    // Wider than kMaxDistance, so values reach the cap before the grid ends and join the constant
    // returned outside it, except where the square cuts the margin short.
    const float margin = kMaxDistance + 8.0f;
    const glm::vec2 lo = glm::max(lo_ - margin, glm::vec2(-half));
    const glm::vec2 hi = glm::min(hi_ + margin, glm::vec2(half));
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(minCell));
    // The longer side sets the cell size: 1000 m by 300 m with 512 cells gives about 1.95 m, so
    // 512 by 154 cells.
    cell_ = std::max(minCell, std::max(size.x, size.y) / static_cast<float>(std::max(maxCells, 1)));
    width_ = std::max(1, static_cast<int>(std::ceil(size.x / cell_)));
    height_ = std::max(1, static_cast<int>(std::ceil(size.y / cell_)));
    origin_ = lo;

    constexpr float kFar = 1e9f;
    distance_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kFar);
    const auto mark = [&](glm::vec2 p) {
        // floor, not a plain cast: -0.3 must become -1 and be rejected, not land in cell 0.
        const glm::ivec2 c = glm::ivec2(glm::floor((p - origin_) / cell_));
        if (c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_)
            distance_[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c.x)] = 0.0f;
    };
    for (const Piece& piece : pieces_) {
        // Its outline, so walls and pilings (seen edge on from above) count too...
        glm::vec2 plo = piece.p[0], phi = piece.p[0];
        for (int i = 0; i < piece.n; ++i) {
            const glm::vec2 a = piece.p[i], b = piece.p[(i + 1) % piece.n];
            plo = glm::min(plo, a);
            phi = glm::max(phi, a);
            // Samples lie less than half a cell apart, so a line leaves no gaps: a 10 m edge on 2
            // m cells takes 11 steps. The added 1 also keeps the division valid for an edge of no
            // length.
            const int steps = 1 + static_cast<int>(2.0f * glm::length(b - a) / cell_);
            for (int s = 0; s <= steps; ++s)
                mark(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
        // ...and the cells whose centres it covers, for a beach's wet slope.
        const glm::ivec2 c0 = glm::max(glm::ivec2(glm::floor((plo - origin_) / cell_)), glm::ivec2(0));
        const glm::ivec2 c1 = glm::min(glm::ivec2(glm::floor((phi - origin_) / cell_)), glm::ivec2(width_ - 1, height_ - 1));
        for (int y = c0.y; y <= c1.y; ++y)
            for (int x = c0.x; x <= c1.x; ++x) {
                const glm::vec2 q = origin_ + (glm::vec2(x, y) + 0.5f) * cell_;
                // A centre is covered when no two edges see it on opposite sides, whichever way
                // the triangle was wound. A flattened wall has edges running both ways, so centres
                // off its line get both signs and stay out.
                bool pos = false, neg = false;
                for (int i = 0; i < piece.n; ++i) {
                    const glm::vec2 a = piece.p[i], e = piece.p[(i + 1) % piece.n] - a;
                    const float side = e.x * (q.y - a.y) - e.y * (q.x - a.x);
                    pos = pos || side > 0.0f;
                    neg = neg || side < 0.0f;
                }
                if (!(pos && neg)) mark(q);
            }
    }

    // Two chamfer sweeps (steps of 1 and sqrt 2 cells): within a few percent of the true
    // distance, which a foam band cannot show.
    const float diag = 1.41421356f;
    const auto at = [&](int x, int y) -> float& {
        return distance_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    };
    // This sweep carries distances right and down, the next one left and up; both are needed to
    // reach cells on every side of a shore. Values count cells until the conversion below.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 1.0f);
            if (y > 0) {
                d = std::min(d, at(x, y - 1) + 1.0f);
                if (x > 0) d = std::min(d, at(x - 1, y - 1) + diag);
                if (x + 1 < width_) d = std::min(d, at(x + 1, y - 1) + diag);
            }
        }
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = width_ - 1; x >= 0; --x) {
            float& d = at(x, y);
            if (x + 1 < width_) d = std::min(d, at(x + 1, y) + 1.0f);
            if (y + 1 < height_) {
                d = std::min(d, at(x, y + 1) + 1.0f);
                if (x + 1 < width_) d = std::min(d, at(x + 1, y + 1) + diag);
                if (x > 0) d = std::min(d, at(x - 1, y + 1) + diag);
            }
        }
    for (float& d : distance_)
        d = std::min(d * cell_, kMaxDistance);
    // The pieces are used up here, so another build() without new triangles leaves the field
    // empty.
    pieces_.clear();
    pieces_.shrink_to_fit();
}

float ShoreField::distanceAt(glm::vec2 xz) const {
    if (empty()) return kMaxDistance;
    // The half cell puts whole numbers on cell centres: with origin 0 and 2 m cells, x = 5 gives
    // 2.0, the centre of cell 2.
    const glm::vec2 u = (xz - origin_) / cell_ - 0.5f;
    if (u.x < -0.5f || u.y < -0.5f || u.x > static_cast<float>(width_) - 0.5f || u.y > static_cast<float>(height_) - 0.5f)
        return kMaxDistance;
    const glm::vec2 f = glm::floor(u);
    const glm::vec2 t = u - f;
    // Clamping repeats the border cells in the outer half cell, where a neighbour would lie off
    // the grid.
    const auto cellAt = [&](int x, int y) {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return distance_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    };
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    const float a = cellAt(x, y) + (cellAt(x + 1, y) - cellAt(x, y)) * t.x;
    const float b = cellAt(x, y + 1) + (cellAt(x + 1, y + 1) - cellAt(x, y + 1)) * t.x;
    return a + (b - a) * t.y;
}

std::vector<std::uint8_t> ShoreField::bytes() const {
    // One step is about 0.125 m; 16 m gives 127.5, rounded to 128. An empty field gives no bytes.
    std::vector<std::uint8_t> out(distance_.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(distance_[i] / kMaxDistance, 0.0f, 1.0f) * 255.0f));
    return out;
}

} // namespace hp
