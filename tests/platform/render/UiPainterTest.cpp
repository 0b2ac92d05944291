// The interface's draw list painted through the 2D pass: fills cut quads, anchors place text.
#include "platform/render/UiPainter.h"

#include "RenderFixture.h"
#include "platform/ui/UiMesh.h"

namespace hp::test {
namespace {

using Px = glm::u8vec4;

// Paints interface draw lists and checks the result at two depths. The fixture tests go through
// paint(), which turns the list into canvas triangles, draws them over an empty scene and reads
// the pixels back, so they need the GL context from RenderFixture. The last test stops at the
// canvas and inspects its vertices, so it runs without GL.
class UiPainterTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The skip in the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        std::string why;
        font_ = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
        ASSERT_NE(font_, nullptr) << why;
    }
    Picture paint(const UiDrawList& list) {
        Canvas2D canvas;
        UiPainter painter(*font_, nullptr);
        painter.paint(list, {}, canvas);
        DrawList scene;
        // Opaque black replaces the fixture's blue, so unpainted pixels read 0, 0, 0, 255 and red
        // alone tells lit from unlit.
        scene.cameras.push_back(frontCamera(glm::vec4(0, 0, 0, 1)));
        return render(scene, &canvas);
    }
    std::shared_ptr<Font> font_;
};

TEST_F(UiPainterTest, HorizontalFillShowsItsShareOfTheQuad) {
    UiDrawList list;
    UiQuad bar;
    bar.rect = {8, 8, 40, 10};
    bar.colour = {1, 0, 0, 1};
    // Half of 40 pixels from x = 8 ends at 28, so the check at 26 is lit and the one at 30 is not.
    bar.fill = {true, FillMethod::Horizontal, 0.5f, 0, true};
    list.add(bar);
    const Picture f = paint(list);
    EXPECT_EQ(f.pixel(12, 12), Px(255, 0, 0, 255));
    EXPECT_EQ(f.pixel(26, 12), Px(255, 0, 0, 255));
    EXPECT_EQ(f.pixel(30, 12), Px(0, 0, 0, 255)); // past the half
    EXPECT_EQ(f.pixel(12, 20), Px(0, 0, 0, 255)); // below the bar
}

TEST_F(UiPainterTest, TextSitsWhereItsAnchorSays) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 expected; // centre of the lit pixels
    };
    const UiRect rect{4, 4, 56, 56};
    // The rect runs from 4 to 60 both ways, so its middle is 32. At the edges the centre of the
    // text sits about half its own size inside, as in 4 + 9 = 13 and 60 - 9 = 51.
    const float x0 = 4 + 9, x1 = 32, x2 = 60 - 9; // "Hi" is about 18 px wide at 16 px
    const float y0 = 4 + 9, y1 = 32, y2 = 60 - 7;
    const Case cases[] = {
        {TextAnchor::UpperLeft, {x0, y0}},  {TextAnchor::MiddleCenter, {x1, y1}},
        {TextAnchor::LowerRight, {x2, y2}}, {TextAnchor::UpperRight, {x2, y0}},
        {TextAnchor::LowerLeft, {x0, y2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        UiDrawList list;
        UiText text;
        text.rect = rect;
        text.text = "Hi";
        text.size = 16.0f;
        text.alignment = c.anchor;
        list.add(text);
        const Picture f = paint(list);
        glm::vec2 sum(0.0f);
        int n = 0;
        // The average position of the bright pixels gives the centre of the text. The threshold
        // drops the faint edges of the smoothed letters.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.pixel(x, y).r > 128) {
                    sum += glm::vec2(x, y);
                    ++n;
                }
        // Stops before the division when nothing, or next to nothing, was drawn.
        ASSERT_GT(n, 20);
        // Expected centres lie at least 19 pixels apart on each axis, so a tolerance of 4 cannot
        // let a wrong anchor pass.
        EXPECT_NEAR(sum.x / n, c.expected.x, 4.0f);
        EXPECT_NEAR(sum.y / n, c.expected.y, 4.0f);
    }
}

// Nothing that cannot show is sent to the rasteriser: a transparent panel adds no vertices,
// and a ring loses only the corners outside its soft edge while its band still shows.
TEST(UiPainterVertices, InvisibleQuadsAndTheCornersOutsideARingAreLeftOut) {
    std::string why;
    auto font = Font::load(HARBOR_ASSET_DIR "/fonts/DejaVuSans.ttf", 32, &why);
    ASSERT_NE(font, nullptr) << why;
    UiPainter painter(*font, nullptr);
    UiDrawList list;
    UiQuad panel;
    panel.rect = {0, 0, 64, 64};
    panel.colour = {1, 1, 1, 0};
    list.add(panel);
    Canvas2D canvas;
    painter.paint(list, {}, canvas);
    EXPECT_TRUE(canvas.vertices().empty());

    UiQuad ring = panel;
    // The ring is copied from the invisible panel, so its alpha has to be restored.
    ring.colour = {1, 1, 1, 1};
    ring.shape = ImageShape::Ring;
    UiDrawList rings;
    rings.add(ring);
    std::vector<UiVertex> all;
    // The full triangle list straight from the mesh builder, as the upper limit for what the
    // painter may emit.
    UiMesh::appendTriangles(ring, all);
    Canvas2D painted;
    painter.paint(rings, {}, painted);
    ASSERT_FALSE(painted.vertices().empty());
    EXPECT_LE(painted.vertices().size(), all.size());
    // Three vertices make a triangle. If all their alphas were zero, nothing in between could
    // show, so each kept triangle needs at least one visible corner.
    for (std::size_t i = 0; i + 2 < painted.vertices().size(); i += 3)
        EXPECT_GT(painted.vertices()[i].color.a + painted.vertices()[i + 1].color.a + painted.vertices()[i + 2].color.a,
                  0.0f);
}

} // namespace
} // namespace hp::test
