#pragma once
// How far the sea is from the nearest shore, on a coarse grid over a level's water: the sea
// shader reads it for the band of foam along quays, breakwaters, beaches and rocks. Built once at
// level load from the static geometry's triangles: whatever crosses the waterline (walls,
// pilings, the wet part of a beach) is shore; decks above it and the sea bed below are not.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hp {

class ShoreField {
  public:
    /// Distances are kept up to this many metres; open water reads as this.
    static constexpr float kMaxDistance = 32.0f;

    /// Starts an empty field for a sea at height `waterLevel`, limited to the square of side
    /// `extent` round the origin (the sea drawn).
    explicit ShoreField(float waterLevel = 0.0f, float extent = 1500.0f);

    /// One triangle of static geometry, world coordinates.
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    /// Lays the grid over the shore found, with a margin of open water, and works out the
    /// distances: cells of at least `minCell` metres, at most `maxCells` a side.
    void build(int maxCells = 512, float minCell = 1.0f);

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// World x, z of cell (0, 0)'s corner, and the side of a cell in metres.
    glm::vec2 origin() const { return origin_; }
    float cell() const { return cell_; }
    /// Metres from (x, z) to the nearest shore, bilinear between cell centres; kMaxDistance
    /// outside the grid.
    float distanceAt(glm::vec2 xz) const;
    /// Per cell, row by row from origin: 0 at the shore, 255 at kMaxDistance or beyond.
    std::vector<std::uint8_t> bytes() const;

  private:
    struct Piece {
        glm::vec2 p[5]; // the triangle's part near the waterline, seen from above
        int n;
    };
    float level_, extent_;
    std::vector<Piece> pieces_;
    glm::vec2 lo_{1e30f}, hi_{-1e30f};
    glm::vec2 origin_{0.0f};
    float cell_ = 1.0f;
    int width_ = 0, height_ = 0;
    std::vector<float> distance_; // metres, per cell
};

} // namespace hp
