/*
 * Collects 2D shapes as one flat vertex array plus batches that mark consecutive runs of it.
 * Quads, triangles and text all append at the end, and the last batch grows until the texture
 * changes, so draw order is call order.
 */
#include "platform/render/Canvas2D.h"

namespace hp {

void Canvas2D::clear() {
    vertices_.clear();
    batches_.clear();
}

void Canvas2D::quad(glm::vec4 rect, glm::vec4 color, const Texture* texture, glm::vec4 uv) {
    if (rect.z <= 0.0f || rect.w <= 0.0f) return;
    // Two plain quads followed by a textured one give a run of 12 vertices from 0 and a run of 6
    // from 12.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<std::uint32_t>(vertices_.size()), 0});
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    const CanvasVertex tl{{x0, y0}, {uv.x, uv.y}, color}, tr{{x1, y0}, {uv.z, uv.y}, color};
    const CanvasVertex bl{{x0, y1}, {uv.x, uv.w}, color}, br{{x1, y1}, {uv.z, uv.w}, color};
    vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
    batches_.back().count += 6;
}

void Canvas2D::triangles(const CanvasVertex* vertices, std::size_t count, const Texture* texture) {
    // Leftover vertices are dropped, 7 becoming 6, so every batch holds whole triangles.
    count -= count % 3;
    if (count == 0) return;
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<std::uint32_t>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    batches_.back().count += static_cast<std::uint32_t>(count);
}

glm::vec2 Canvas2D::text(const Font& font, std::string_view utf8, glm::vec2 topLeft, const TextStyle& style) {
    // layout() appends, so the glyphs of the previous call have to go first.
    placed_.clear();
    const glm::vec2 size = font.layout(utf8, style, placed_);
    const Texture* atlas = font.atlas().get();
    for (const Font::Placed& g : placed_)
        quad({g.rect.x + topLeft.x, g.rect.y + topLeft.y, g.rect.z, g.rect.w}, style.color, atlas, g.uv);
    return size;
}

} // namespace hp
