#pragma once
// An offscreen GL context and renderer for the render tests; tests skip when the machine has no
// GL at all (the reason goes to the skip message).
#include "platform/render/Canvas2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Picture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace hp::test {

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        context_ = OffscreenContext::create(size_.x, size_.y, &why);
        if (!context_) GTEST_SKIP() << "no GL context: " << why;
        renderer_ = GlRenderer::create(*context_, &why);
        ASSERT_NE(renderer_, nullptr) << why;
    }

    /// Draws one frame of `list` (and `canvas`) and reads it back.
    Picture render(const DrawList& list, const Canvas2D* canvas = nullptr) {
        renderer_->beginFrame(context_->drawableSize());
        renderer_->drawScene(list);
        if (canvas) renderer_->drawCanvas(*canvas);
        renderer_->endFrame();
        Picture out;
        EXPECT_TRUE(renderer_->readPixels(out));
        return out;
    }

    /// A camera at z = -10 looking along +z, orthographic, 10 m tall: x in [-5, 5] fills the width.
    static CameraView frontCamera(glm::vec4 clear = {0.0f, 0.0f, 1.0f, 1.0f}) {
        CameraView c;
        c.position = {0.0f, 0.0f, -10.0f};
        c.view = CameraView::lookAt(c.position, {0.0f, 0.0f, 0.0f});
        c.projection = CameraView::orthographic(5.0f, 1.0f, 0.1f, 100.0f);
        c.clearColor = clear;
        return c;
    }

    glm::ivec2 size_{64, 64}; ///< set in a derived constructor for another frame size
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GlRenderer> renderer_;
};

inline bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

} // namespace hp::test
