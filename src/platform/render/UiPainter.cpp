#include "platform/render/UiPainter.h"

#include "platform/render/Font.h"

#include <algorithm>

namespace hp {

void UiPainter::paint(const UiDrawList& list, std::span<const UiText> labels, Canvas2D& out) {
    paintBatch(list, {nullptr, 0, 0, static_cast<std::uint32_t>(list.cmds.size())}, out);
    paintLabels(labels, out);
}

void UiPainter::paintBatch(const UiDrawList& list, const UiCanvasBatch& batch, Canvas2D& out) {
    const std::size_t end = std::min<std::size_t>(list.cmds.size(), std::size_t{batch.first} + batch.count);
    for (std::size_t i = batch.first; i < end; ++i) {
        const UiDrawCmd& cmd = list.cmds[i];
        if (cmd.kind == UiDrawCmd::Kind::Quad)
            paintQuad(list.quads[cmd.index], out);
        else
            paintText(list.texts[cmd.index], out);
    }
}

void UiPainter::paintLabels(std::span<const UiText> labels, Canvas2D& out) {
    for (const UiText& label : labels)
        paintText(label, out);
}

void UiPainter::paintQuad(const UiQuad& quad, Canvas2D& out) {
    const Texture* texture = quad.sprite.empty() || !sprites_ ? nullptr : sprites_(quad.sprite);
    // Fully transparent (invisible hit areas and panels): every blend the 2D pass uses leaves
    // the frame as it was, and the software rasteriser would still blend each pixel.
    if (quad.colour.a == 0.0f) return;
    triangles_.clear();
    UiMesh::appendTriangles(quad, triangles_);
    vertices_.clear();
    // Triangles transparent at all three corners (outside a soft edge) are left out likewise.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (triangles_[i].alpha == 0.0f && triangles_[i + 1].alpha == 0.0f && triangles_[i + 2].alpha == 0.0f)
            continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            const UiVertex& v = triangles_[k];
            vertices_.push_back({v.position, v.uv, glm::vec4(glm::vec3(quad.colour), quad.colour.a * v.alpha)});
        }
    }
    out.triangles(vertices_.data(), vertices_.size(), texture);
}

void UiPainter::paintText(const UiText& text, Canvas2D& out) {
    const auto anchor = static_cast<int>(text.alignment); // rows of three: upper, middle, lower
    const int column = anchor % 3, row = anchor / 3;
    TextStyle style;
    style.size = text.size;
    style.color = text.colour;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    // Wrapping aligns within the rect's width; otherwise lines hang off the anchored edge.
    style.wrapWidth = text.wrap ? text.rect.width : 0.0f;
    const float height = font_.measure(text.text, style).y;
    glm::vec2 at(text.rect.x, text.rect.y + (text.rect.height - height) * 0.5f * static_cast<float>(row));
    if (!text.wrap) at.x += text.rect.width * 0.5f * static_cast<float>(column);
    out.text(font_, text.text, at, style);
}

} // namespace hp
