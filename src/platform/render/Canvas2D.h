#pragma once
// The 2D pass: coloured and textured quads and text in screen pixels, origin at the top left,
// y down, drawn in the order they were added over the 3D frame. Consecutive quads with the
// same texture share one draw call. clear() keeps the capacity for the next frame.
#include "platform/render/Font.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace hp {

class Texture;

struct CanvasVertex {
    glm::vec2 position; ///< pixels
    glm::vec2 uv;       ///< v = 0 is the texture's top row
    glm::vec4 color;
};

class Canvas2D {
  public:
    struct Batch {
        const Texture* texture; ///< null: plain colour
        std::uint32_t first;    ///< first vertex
        std::uint32_t count;    ///< vertices, six per quad
    };

    void clear();

    /// A quad at `rect` (x, y, width, height in pixels); `uv` is u0, v0, u1, v1 of `texture`.
    void quad(glm::vec4 rect, glm::vec4 color, const Texture* texture = nullptr,
              glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    /// Triangles, three vertices each, in screen pixels (rotated or partly filled shapes).
    void triangles(const CanvasVertex* vertices, std::size_t count, const Texture* texture = nullptr);
    /// Text with its box's top left at `topLeft` (see Font::layout); returns its size in pixels.
    glm::vec2 text(const Font& font, std::string_view utf8, glm::vec2 topLeft, const TextStyle& style);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    bool empty() const { return vertices_.empty(); }

  private:
    std::vector<CanvasVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Font::Placed> placed_; // scratch for text, reused
};

} // namespace hp
