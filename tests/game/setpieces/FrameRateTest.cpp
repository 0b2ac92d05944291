// The frame-rate label and the keep-awake marker.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/setpieces/FPSDisplay.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// The expected size 43 and height 21 match 4 and 2 percent of the 1080-pixel height with the
// fraction dropped (43.2 and 21.6). The width is the full 1920.
TEST(FrameRate, TheLabelSettlesOnTheRealFrameTimeInTheCornerSizedByTheScreen) {
    registerGameClasses();
    TestWorld world;
    world.host().render().setHeadlessSize({1920, 1080});
    ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "Fps", "components": [{"type": "FPSDisplay"}]}]})").empty());
    world.engine().time().timeScale = 0.0f; // real time is what counts
    // 200 frames give the running average time to settle: 1/60 s is 16.67 ms, shown as 16.7.
    world.frames(200, 1.0f / 60.0f);
    const auto labels = world.host().ui().labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].size, 43.0f);
    EXPECT_EQ(labels[0].rect.height, 21.0f);
    EXPECT_EQ(labels[0].rect.width, 1920.0f);
    EXPECT_EQ(labels[0].colour, (Color{1, 0, 0, 1}));
}

// Ninety percent of the step from 0.02 to 0.04 is 0.038. Closing a tenth of the gap per frame
// leaves 0.9^21 = 0.109 of it after 21 frames and 0.9^22 = 0.098 after 22, hence the limit between
// the two.
TEST(FrameRate, AfterAChangeTheAverageCoversNinetyPercentWithinTwentyTwoFrames) {
    registerGameClasses();
    TestWorld world;
    ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "Fps", "components": [{"type": "FPSDisplay"}]}]})").empty());
    world.frames(300, 0.02f);
    const auto& fps = *world.find("Fps")->getComponent<FPSDisplay>();
    ASSERT_NEAR(fps.smoothedFrame(), 0.02f, 1e-6f);
    world.frames(21, 0.04f);
    EXPECT_LT(fps.smoothedFrame(), 0.038f);
    world.frames(1, 0.04f);
    EXPECT_GE(fps.smoothedFrame(), 0.038f);
}

// Loading an empty scene removes the marker object, yet the setting must remain, since it belongs
// to the application and not to the scene.
TEST(FrameRate, KeepingTheScreenAwakeOutlivesTheScene) {
    registerGameClasses();
    TestWorld world;
    ASSERT_FALSE(world.host().application().keepScreenAwake());
    ASSERT_TRUE(world.loadText(R"({"objects": [{"name": "Awake", "components": [{"type": "ShowFps"}]}]})").empty());
    world.frame();
    EXPECT_TRUE(world.host().application().keepScreenAwake());
    ASSERT_TRUE(world.loadText(R"({"objects": []})").empty());
    world.frame();
    EXPECT_TRUE(world.host().application().keepScreenAwake());
}

} // namespace
} // namespace hp::test
