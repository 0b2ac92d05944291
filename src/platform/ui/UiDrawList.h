#pragma once
// What the interface asks a renderer to draw this frame: quads and text in screen pixels with the
// origin at the top left and y down, back to front.
//
// Texts and sprite names are views into the widgets' own strings: valid until game code next
// changes a widget, so consume the list in the render step that built it.
#include "platform/runtime/Reflect.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace hp {

class GameObject;

struct UiFill {
    bool filled = false; ///< false: draw the whole quad
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f; ///< 0..1
    int origin = 0;      ///< see FillMethod
    bool clockwise = true;
};

struct UiQuad {
    UiRect rect;           ///< unrotated, top-left corner and size in pixels
    float rotation = 0.0f; ///< degrees clockwise on screen, about `pivot`
    glm::vec2 pivot{0.0f}; ///< pixels, top-left origin
    Color colour{1.0f};
    std::string_view sprite; ///< texture name; empty: plain colour
    UiFill fill;             ///< Rect only: round shapes are drawn whole
    ImageShape shape = ImageShape::Rect;
    float ringWidth = 0.1f; ///< Ring: the band's width as a fraction of the radius, 0..1
};

struct UiText {
    UiRect rect;
    float rotation = 0.0f;
    glm::vec2 pivot{0.0f};
    std::string_view text;
    float size = 14.0f; ///< font size in pixels
    Color colour{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false; ///< wrap at the rect's width instead of overflowing
};

struct UiDrawCmd {
    enum class Kind : std::uint8_t { Quad, Text } kind = Kind::Quad;
    std::uint32_t index = 0; ///< into quads or texts
};

/// One canvas's share of the commands. Camera batches come first (draw each after its camera),
/// then overlay batches, each group by sorting order.
struct UiCanvasBatch {
    const GameObject* camera = nullptr; ///< null: screen overlay
    int sortingOrder = 0;
    std::uint32_t first = 0; ///< into cmds
    std::uint32_t count = 0;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiText> texts;
    std::vector<UiDrawCmd> cmds;
    std::vector<UiCanvasBatch> batches;

    /// Keeps the capacity: the steady frame allocates nothing.
    void clear() {
        quads.clear();
        texts.clear();
        cmds.clear();
        batches.clear();
    }
    void add(const UiQuad& q) {
        cmds.push_back({UiDrawCmd::Kind::Quad, static_cast<std::uint32_t>(quads.size())});
        quads.push_back(q);
    }
    void add(const UiText& t) {
        cmds.push_back({UiDrawCmd::Kind::Text, static_cast<std::uint32_t>(texts.size())});
        texts.push_back(t);
    }
};

/// Where an element lands on screen, from its rectangle and transform.
struct UiPlacement {
    UiRect rect;           ///< unrotated, top-left origin pixels
    float rotation = 0.0f; ///< degrees clockwise on screen
    glm::vec2 pivot{0.0f}; ///< pixels, top-left origin
    float scale = 1.0f;    ///< pixels per canvas unit (vertical)
};

} // namespace hp
