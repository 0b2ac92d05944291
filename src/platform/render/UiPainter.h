#pragma once
// Paints the interface's draw list (quads, filled and turned, and texts by anchor) and the
// immediate-mode labels into a 2D canvas, so the renderer needs no widget knowledge.
#include "platform/render/Canvas2D.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMesh.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace hp {

class Font;
class Texture;

class UiPainter {
  public:
    /// Finds the texture of a sprite name; null draws the plain colour.
    using SpriteLookup = std::function<const Texture*(std::string_view sprite)>;

    UiPainter(const Font& font, SpriteLookup sprites) : font_(font), sprites_(std::move(sprites)) {}

    /// Appends every command of `list` in order, then `labels` on top.
    void paint(const UiDrawList& list, std::span<const UiText> labels, Canvas2D& out);
    /// Appends the commands of one canvas batch.
    void paintBatch(const UiDrawList& list, const UiCanvasBatch& batch, Canvas2D& out);
    void paintLabels(std::span<const UiText> labels, Canvas2D& out);

  private:
    void paintQuad(const UiQuad& quad, Canvas2D& out);
    void paintText(const UiText& text, Canvas2D& out);

    const Font& font_;
    SpriteLookup sprites_;
    std::vector<UiVertex> triangles_; // scratch, reused
    std::vector<CanvasVertex> vertices_;
};

} // namespace hp
