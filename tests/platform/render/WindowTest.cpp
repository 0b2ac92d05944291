// The game window through SDL: a frame drawn by the GL renderer reaches it, and the settings
// calls keep their state honest. Without a display the SDL offscreen driver stands in.
#include "platform/render/Window.h"

#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Picture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace hp {
namespace {

TEST(Window, ShowsARenderedFrameAndKeepsItsSettings) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.hidden = true;
    settings.vsync = false;
    std::string why;
    auto window = Window::open(settings, &why);
    if (!window) GTEST_SKIP() << why;
    EXPECT_EQ(window->drawableSize(), glm::ivec2(64, 48));
    auto renderer = GlRenderer::create(*window, &why);
    ASSERT_NE(renderer, nullptr) << why;

    DrawList list;
    list.cameras.emplace_back();
    list.cameras.back().clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    renderer->beginFrame(window->drawableSize());
    renderer->drawScene(list);
    renderer->endFrame(); // copies to the window and swaps
    Picture frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    EXPECT_EQ(frame.pixel(10, 10), glm::u8vec4(0, 255, 0, 255));

    for (bool on : {true, false}) {
        if (window->setVsync(on)) {
            EXPECT_EQ(window->vsync(), on);
        }
    }
    const bool before = window->fullscreen();
    window->toggleFullscreen();
    window->setFullscreen(before);
    EXPECT_EQ(window->fullscreen(), before);
}

} // namespace
} // namespace hp
