// The intro video is drawn full screen over the frame, stretched to it.
#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/store/GameStore.h"
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Runs the intro scene with a real renderer for one second, reads the screen back and compares it
// with the frame the video player holds at that moment.
TEST(VideoPresenter, ThePlayingFrameFillsTheScreen) {
    std::string why;
    auto context = OffscreenContext::create(320, 180, &why);
    // A machine without OpenGL skips the test instead of failing it.
    if (!context) GTEST_SKIP() << "no GL context: " << why;
    auto renderer = GlRenderer::create(*context, &why);
    ASSERT_NE(renderer, nullptr) << why;
    registerGameClasses();
    Prefs prefs = Prefs::inMemory();
    // The store is given the address of a local, so it is uninstalled at the end, before prefs
    // goes out of scope.
    GameStore::install(&prefs);
    {
        // The host uses the renderer and the context through plain pointers. The inner block
        // destroys it before them, and while the store is still installed.
        GameHost host(HostSettings{HARBOR_ASSET_DIR, true, renderer.get(), context.get()});
        ASSERT_TRUE(host.loader().loadSceneFile(std::string(HARBOR_FIXTURE_DIR) + "/scenes/Intro.json"));
        for (int i = 0; i < 60; ++i)
            host.engine().frame(1.0f / 60.0f);
        const VideoFrame* frame = host.engine().find("Intro")->getComponent<VideoPlayer>()->frame();
        ASSERT_TRUE(frame && !frame->rgba.empty());
        Picture shown;
        ASSERT_TRUE(renderer->readPixels(shown));
        // Sample a few points of the screen against the same relative points of the video frame.
        for (const glm::vec2 at : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.2f), glm::vec2(0.8f, 0.7f)}) {
            // The same fraction is turned into pixels of each picture, as their sizes may differ.
            // The point 0.5, 0.5 is pixel 160, 90 in a picture of 320 by 180.
            const auto sx = static_cast<int>(at.x * static_cast<float>(shown.width));
            const auto sy = static_cast<int>(at.y * static_cast<float>(shown.height));
            const auto vx = static_cast<int>(at.x * static_cast<float>(frame->width));
            const auto vy = static_cast<int>(at.y * static_cast<float>(frame->height));
            // The frame is stored row by row with four bytes to a pixel, so the pixel index is
            // multiplied by 4.
            const std::uint8_t* v = &frame->rgba[static_cast<std::size_t>((vy * frame->width + vx) * 4)];
            const glm::u8vec4 s = shown.pixel(sx, sy);
            // Red, green and blue are compared and alpha is left out. The tolerance of 24 in 255
            // allows for the blending that stretching brings.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(s[c], v[c], 24) << "at " << at.x << ", " << at.y;
        }
    }
    GameStore::install(nullptr);
}

} // namespace
} // namespace hp::test
