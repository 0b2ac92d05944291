#pragma once
// A font rasterised once into a glyph atlas (white, coverage in alpha), and the text layout the
// 2D pass draws with: sizes in pixels, line breaks at '\n', word wrapping and alignment.
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 16.0f; ///< pixels per em
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left; ///< within the wrap width; about the pen x when it is 0
    float wrapWidth = 0.0f;            ///< pixels; 0 breaks lines only at '\n'
    float lineSpacing = 1.0f;          ///< multiple of the font's line height
};

class Font {
  public:
    struct Glyph {
        glm::vec2 size{0.0f};    ///< bitmap pixels at the atlas size
        glm::vec2 bearing{0.0f}; ///< from the pen on the baseline to the bitmap's top left, y down
        float advance = 0.0f;    ///< pixels at the atlas size
        glm::vec4 uv{0.0f};      ///< u0, v0, u1, v1 in the atlas, v0 the top row
    };
    /// One glyph placed by layout(): rect is x, y, width, height in pixels, y down.
    struct Placed {
        glm::vec4 rect;
        glm::vec4 uv;
    };

    /// Rasterises printable ASCII and Latin-1 (plus a few typographic marks) at `atlasSize`
    /// pixels per em; null with "path: what is wrong" in `error` when FreeType cannot.
    static std::shared_ptr<Font> load(const std::string& path, int atlasSize = 32,
                                      std::string* error = nullptr);

    /// The glyph for a code point; the '?' glyph for one the atlas lacks.
    const Glyph& glyph(char32_t codePoint) const;
    /// Distance between baselines at `size` pixels per em.
    float lineHeight(float size) const { return lineHeight_ * size / atlasSize_; }
    float ascent(float size) const { return ascent_ * size / atlasSize_; }
    int atlasSize() const { return atlasSize_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

    /// Lays `utf8` out with its first line's top at y = 0 and the box's left edge at x = 0 (the
    /// box is wrapWidth wide); appends to `out` and returns the width and height of the text.
    glm::vec2 layout(std::string_view utf8, const TextStyle& style, std::vector<Placed>& out) const;
    /// Width and height layout() would return, without placing anything.
    glm::vec2 measure(std::string_view utf8, const TextStyle& style) const;

  private:
    Font() = default;
    glm::vec2 layoutImpl(std::string_view utf8, const TextStyle& style, std::vector<Placed>* out) const;

    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    std::shared_ptr<Texture> atlas_;
    int atlasSize_ = 32;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
};

/// Decodes one UTF-8 code point at `i` and moves `i` past it; malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i);

} // namespace hp
