// Text layout from the shipped font: line breaks, word wrapping, alignment, UTF-8, bad files.
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace hp {
namespace {

// Lays out short strings with a real font and checks the returned size, the placed glyphs and the
// decoded characters. SetUp loads the font afresh for each test, and a failed load there keeps the
// test body from running, so the tests use font_ without checking it. lines() turns a layout's
// height back into a line count, which lets the cases name lines instead of pixels.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        font_ = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
        ASSERT_NE(font_, nullptr) << why;
    }
    int lines(const glm::vec2& size, const TextStyle& style) const {
        // Height is a whole number of line heights apart from float error, which the rounding
        // removes.
        return static_cast<int>(std::lround(size.y / font_->lineHeight(style.size)));
    }
    std::shared_ptr<Font> font_;
};

TEST_F(TextLayoutTest, BreaksLinesAtNewlinesAndWrapsWholeWords) {
    TextStyle style;
    style.size = 20.0f;
    // Measured from the font so the cases can wrap just either side of it: one pixel more keeps
    // "one two" together for 2 lines, one less parts every word for 3. A wrap of 0 means no
    // wrapping.
    const float twoWords = font_->measure("one two", style).x;
    struct Case {
        const char* text;
        float wrap;
        int lines;
    };
    const Case cases[] = {
        {"Harbor", 0.0f, 1},
        {"a\nb", 0.0f, 2},
        {"a\n\nb", 0.0f, 3},
        {"one two three", 0.0f, 1},
        {"one two three", twoWords + 1.0f, 2},
        {"one two three", twoWords - 1.0f, 3},
        {"unbreakable", 1.0f, 1}, // a word longer than the line still gets one line
        {"one   two", 1.0f, 2},   // spaces at a wrap are swallowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.wrapWidth = c.wrap;
        std::vector<Font::Placed> placed;
        const glm::vec2 size = font_->layout(c.text, style, placed);
        EXPECT_EQ(lines(size, style), c.lines);
        // The 1-pixel cases are left out because a single word is already wider than that.
        if (c.wrap > 10.0f) {
            EXPECT_LE(size.x, c.wrap);
        }
        EXPECT_EQ(font_->measure(c.text, style), size);
    }
    // Empty text has no height either, not one blank line.
    EXPECT_EQ(font_->measure("", style), glm::vec2(0.0f));
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheWrapWidth) {
    struct Case {
        TextAlign align;
        float expectedGap; // fraction of the free space left of the line
    };
    for (const Case c :
         {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1.0f}}) {
        TextStyle style;
        style.size = 20.0f;
        style.wrapWidth = 300.0f;
        style.align = c.align;
        std::vector<Font::Placed> placed;
        const float width = font_->layout("Harbor", style, placed).x;
        ASSERT_FALSE(placed.empty());
        const float left = placed.front().rect.x;
        // For a 60-pixel word the free space is 240, so the gap is 0, 120 or 240. The tolerance
        // covers the small offset of the first glyph from the start of its line.
        EXPECT_NEAR(left, (300.0f - width) * c.expectedGap, 3.0f) << static_cast<int>(c.align);
    }
}

TEST_F(TextLayoutTest, DecodesUtf8AndFallsBackForUnknownCharacters) {
    TextStyle style;
    std::vector<Font::Placed> placed;
    font_->layout("\xC3\xA9", style, placed); // é, two bytes, one glyph
    ASSERT_EQ(placed.size(), 1u);
    // Proves the font's own glyph was found, since a missing one would share the texture area of
    // '?'.
    EXPECT_NE(placed[0].uv, font_->glyph('?').uv);
    std::size_t i = 0;
    EXPECT_EQ(nextCodePoint("\xE2\x82\xAC", i), U'\u20AC');
    // The index moves past all the bytes used, ready for the next character.
    EXPECT_EQ(i, 3u);
    i = 0;
    // 0xC3 announces a two-byte character, but the string ends after one.
    EXPECT_EQ(nextCodePoint("\xC3", i), U'\uFFFD'); // cut short
    EXPECT_EQ(font_->glyph(U'\u4E2D').uv, font_->glyph('?').uv);
}

TEST(Font, LoadFailsWithTheFileInTheMessage) {
    std::string why;
    EXPECT_EQ(Font::load("/nonexistent/Font.ttf", 32, &why), nullptr);
    EXPECT_EQ(why, "/nonexistent/Font.ttf: not a font file FreeType can read");
    // The fixture loads this same file at 32, so only the size can be at fault.
    EXPECT_EQ(Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 1000, &why), nullptr);
    EXPECT_NE(why.find("out of range"), std::string::npos);
}

} // namespace
} // namespace hp
