#include "render/UiPainter.h"

#include "render/Font.h"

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
    triangles_.clear();
    UiMesh::appendTriangles(quad, triangles_);
    vertices_.clear();
    for (const UiVertex& v : triangles_)
        vertices_.push_back({v.position, v.uv, glm::vec4(glm::vec3(quad.colour), quad.colour.a * v.alpha)});
    const Texture* texture = quad.sprite.empty() || !sprites_ ? nullptr : sprites_(quad.sprite);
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
