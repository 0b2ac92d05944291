/*
 * Rasterises a fixed set of characters with FreeType into one texture, then lays text out from the
 * stored metrics alone. load() runs in stages: render each glyph, pack the bitmaps, copy them into
 * the image and record their uv. FreeType is released when load() returns. Layout scales the
 * metrics from the atlas size to the wanted size, so one atlas serves every text size.
 */
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace hp {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Beyond Latin-1: the marks that turn up in authored texts.
constexpr char32_t kExtra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                               0x201D, 0x2022, 0x2026, 0x20AC, 0x2122};

// Closes the face before the library that owns it, on every way out of load(), early failures
// included.
struct FtLibrary {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~FtLibrary() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

// Holds its own copy of the pixels, because FreeType reuses the face's glyph slot at the next
// FT_Load_Glyph.
struct Bitmap {
    char32_t code;
    int width, height;
    std::vector<std::uint8_t> coverage;
    Font::Glyph glyph;
};

} // namespace

// The caller must keep i below s.size(), since the first byte is read unchecked. The lead byte
// tells how many bytes follow and each adds six bits: E2 82 AC starts with 2, becomes 0x82, then
// 0x20AC.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return kReplacement;
    char32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so decoding resumes at it and a valid character
        // after a cut-off sequence survives.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::shared_ptr<Font> Font::load(const std::string& path, int atlasSize, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what;
        return nullptr;
    };
    if (atlasSize < 4 || atlasSize > 256)
        return fail("font size " + std::to_string(atlasSize) + " out of range 4..256");
    FtLibrary ft;
    if (FT_Init_FreeType(&ft.lib) != 0) return fail("FreeType does not start");
    if (FT_New_Face(ft.lib, path.c_str(), 0, &ft.face) != 0) return fail("not a font file FreeType can read");
    FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(atlasSize));

    std::vector<char32_t> codes;
    for (char32_t c = 32; c < 127; ++c)
        codes.push_back(c);
    // Codes 127 to 159 are control characters with nothing to draw.
    for (char32_t c = 160; c < 256; ++c)
        codes.push_back(c);
    codes.insert(codes.end(), std::begin(kExtra), std::end(kExtra));

    std::vector<Bitmap> bitmaps;
    bitmaps.reserve(codes.size());
    for (char32_t code : codes) {
        const FT_UInt index = FT_Get_Char_Index(ft.face, code);
        // Index 0 means the font lacks the character. Left out here, it falls back to '?' in
        // glyph().
        if (index == 0 && code != ' ') continue;
        if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = ft.face->glyph;
        Bitmap b{code, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), {}, {}};
        for (int y = 0; y < b.height; ++y) {
            // Rows are pitch bytes apart, which can be more than the width, so each is copied on
            // its own.
            const unsigned char* row = g->bitmap.buffer + y * g->bitmap.pitch;
            b.coverage.insert(b.coverage.end(), row, row + b.width);
        }
        b.glyph.size = {b.width, b.height};
        // FreeType measures bitmap_top upwards from the baseline, while the layout's y runs down,
        // hence the minus.
        b.glyph.bearing = {static_cast<float>(g->bitmap_left), -static_cast<float>(g->bitmap_top)};
        // Advances come in 1/64 pixel: 1280 is 20 pixels. The face's line metrics below use the
        // same unit.
        b.glyph.advance = static_cast<float>(g->advance.x) / 64.0f;
        bitmaps.push_back(std::move(b));
    }
    if (bitmaps.empty()) return fail("the font has none of the Latin glyphs");

    // Shelf packing, tallest first, one pixel of space around each glyph so linear filtering
    // never bleeds a neighbour in.
    std::vector<Bitmap*> order;
    for (Bitmap& b : bitmaps)
        order.push_back(&b);
    std::sort(order.begin(), order.end(),
              [](const Bitmap* a, const Bitmap* b) { return a->height > b->height; });
    const int width = atlasSize <= 48 ? 512 : 1024;
    int x = 1, y = 1, shelf = 0;
    std::vector<glm::ivec2> at(bitmaps.size());
    for (Bitmap* b : order) {
        // The extra 1 keeps the right margin free: at x = 500 in a 512 wide atlas a glyph 11 wide
        // still fits, and one 12 wide opens a new shelf.
        if (x + b->width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // Positions are stored by the glyph's index in bitmaps, not by packing order, so the copy
        // loop can walk both arrays together. The pointers in order hold only while bitmaps is not
        // resized.
        at[static_cast<std::size_t>(b - bitmaps.data())] = {x, y};
        x += b->width + 1;
        shelf = std::max(shelf, b->height);
    }
    // Doubles from 16 until the last shelf and its margin fit, so 200 rows needed give a height of
    // 256.
    int height = 16;
    while (height < y + shelf + 1)
        height *= 2;

    // Transparent texels are white as well, so filtering at a glyph's edge changes only its alpha
    // and never darkens the colour.
    Picture image(width, height, {255, 255, 255, 0});
    auto font = std::shared_ptr<Font>(new Font());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& b = bitmaps[i];
        for (int row = 0; row < b.height; ++row)
            for (int col = 0; col < b.width; ++col)
                image.rgba[(static_cast<std::size_t>(at[i].y + row) * width + at[i].x + col) * 4 + 3] =
                    b.coverage[static_cast<std::size_t>(row) * b.width + col];
        b.glyph.uv = {static_cast<float>(at[i].x) / width, static_cast<float>(at[i].y) / height,
                      static_cast<float>(at[i].x + b.width) / width,
                      static_cast<float>(at[i].y + b.height) / height};
        font->glyphs_[b.code] = b.glyph;
    }
    font->atlas_ = std::make_shared<Texture>(std::move(image));
    font->atlasSize_ = atlasSize;
    font->lineHeight_ = static_cast<float>(ft.face->size->metrics.height) / 64.0f;
    font->ascent_ = static_cast<float>(ft.face->size->metrics.ascender) / 64.0f;
    // Without a '?' in the font, missing_ keeps its zero size and advance, and unknown characters
    // then take no room.
    if (auto q = font->glyphs_.find('?'); q != font->glyphs_.end()) font->missing_ = q->second;
    return font;
}

const Font::Glyph& Font::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it != glyphs_.end() ? it->second : missing_;
}

glm::vec2 Font::layout(std::string_view utf8, const TextStyle& style, std::vector<Placed>& out) const {
    return layoutImpl(utf8, style, &out);
}

glm::vec2 Font::measure(std::string_view utf8, const TextStyle& style) const {
    return layoutImpl(utf8, style, nullptr);
}

// Shared by layout() and measure(), so both break lines alike; a null out only skips the placing.
// Offsets are bytes, and splitting at ' ' and '\n' cannot cut a UTF-8 sequence, whose later bytes
// are all 0x80 or above.
glm::vec2 Font::layoutImpl(std::string_view text, const TextStyle& style, std::vector<Placed>* out) const {
    const float scale = style.size / static_cast<float>(atlasSize_);
    const float lineStep = lineHeight(style.size) * style.lineSpacing;
    const float alignFactor = style.align == TextAlign::Left     ? 0.0f
                              : style.align == TextAlign::Center ? 0.5f
                                                                 : 1.0f;
    const auto advanceOf = [&](std::size_t from, std::size_t to) {
        float w = 0.0f;
        for (std::size_t i = from; i < to;)
            w += glyph(nextCodePoint(text, i)).advance * scale;
        return w;
    };

    // Empty text has no height, whereas text of spaces alone still counts as one line.
    if (text.empty()) return {0.0f, 0.0f};
    const std::size_t n = text.size();
    float widest = 0.0f;
    int lines = 0;
    std::size_t pos = 0;
    // One line per pass: take words while they fit (a word too long for any line still gets
    // one of its own), then place the line at its alignment.
    for (;;) {
        std::size_t cursor = pos, lineEnd = pos;
        float width = 0.0f;
        while (cursor < n && text[cursor] != '\n') {
            std::size_t wordStart = cursor;
            while (wordStart < n && text[wordStart] == ' ')
                ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < n && text[wordEnd] != ' ' && text[wordEnd] != '\n')
                ++wordEnd;
            if (wordEnd == wordStart) break; // only spaces left before the break
            // Measured from cursor, so the spaces before the word count too. With words of 40,
            // spaces of 10 and a wrap width of 100, two words make 90 and the third would make
            // 140, so it wraps.
            const float withWord = width + advanceOf(cursor, wordEnd);
            if (style.wrapWidth > 0.0f && withWord > style.wrapWidth && lineEnd > pos) break;
            width = withWord;
            lineEnd = cursor = wordEnd;
        }
        if (out) {
            // Centring a line of 60 in a width of 100 starts it at 20. With no wrap width it
            // starts at -30, centred about x = 0.
            float penX = (style.wrapWidth - width) * alignFactor;
            // Baselines sit on whole pixels, so all the glyphs of a line share one vertical
            // rounding.
            const float baseline = std::round(static_cast<float>(lines) * lineStep + ascent(style.size));
            for (std::size_t i = pos; i < lineEnd;) {
                const Glyph& g = glyph(nextCodePoint(text, i));
                // Blank glyphs such as the space get no quad but still move the pen. The pen
                // itself stays unrounded, so rounding errors do not add up along the line.
                if (g.size.x > 0.0f && g.size.y > 0.0f)
                    out->push_back({{std::round(penX + g.bearing.x * scale), baseline + g.bearing.y * scale,
                                     g.size.x * scale, g.size.y * scale},
                                    g.uv});
                penX += g.advance * scale;
            }
        }
        widest = std::max(widest, width);
        ++lines;
        // A wrap swallows the spaces at the break; a '\n' starts the next line as written.
        std::size_t next = lineEnd;
        while (next < n && text[next] == ' ')
            ++next;
        // Trailing spaces end the text here without opening another line.
        if (next >= n) break;
        // Only one '\n' is taken per pass, so two in a row leave a blank line, and one at the very
        // end adds an empty last line to the height.
        if (text[next] == '\n') ++next;
        pos = next;
    }
    return {widest, static_cast<float>(lines) * lineStep};
}

} // namespace hp
