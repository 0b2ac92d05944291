// VideoPlayer in a loaded scene: plays on awake in real time, says when it ends, loops.
#include "platform/video/VideoPlayer.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/video/VideoClasses.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoSystem.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

// Counts the end-of-video calls it receives.
class EndCounter : public Behaviour {
    // The macro declares the staticClass() that is defined below.
    HP_CLASS(EndCounter)
  public:
    int ends = 0;
    void introDone() { ++ends; }
};

const ClassInfo& EndCounter::staticClass() {
    static const ClassInfo info =
        ClassBuilder<EndCounter>("EndCounter").method("introDone", &EndCounter::introDone);
    return info;
}

constexpr float kFrame = 0.02f;

class VideoPlayerTest : public ::testing::TestWithParam<bool> {
  protected:
    // The classes must be registered before the scene is loaded, because its objects carry them.
    // The single frame lets the objects wake, so each test begins with playback already under way.
    void SetUp() override {
        registerVideoClasses();
        ClassRegistry::add(EndCounter::staticClass());
        ASSERT_TRUE(loader_.loadSceneFile(HARBOR_FIXTURE_DIR "/scenes/Intro.json"));
        engine_.frame(kFrame);
    }
    // The object and its component must exist in the scene, as neither lookup is checked for null.
    VideoPlayer& player(const char* name) { return *engine_.find(name)->getComponent<VideoPlayer>(); }
    int ends(const char* name) { return engine_.find(name)->getComponent<EndCounter>()->ends; }
    // Advances in 0.02 s frames. The time scale is set on each call, so a later run() without one
    // goes back to normal speed.
    void run(double seconds, float timeScale = 1.0f) {
        engine_.time().timeScale = timeScale;
        for (double t = 0; t + 1e-9 < seconds; t += kFrame)
            engine_.frame(kFrame);
    }

    // The order of these members matters: the log capture exists before the engine starts and
    // outlives it, and the loader and video system, which refer to the engine, are destroyed
    // before it.
    LogCapture log_;
    Engine engine_;
    SceneLoader loader_{engine_, HARBOR_FIXTURE_DIR};
    VideoSystem video_{engine_, {HARBOR_ASSET_DIR "/video", GetParam()}};
};

TEST_P(VideoPlayerTest, PlaysInRealTimeAndCallsItsEndMethodOnce) {
    const bool present = GetParam();
    VideoPlayer& intro = player("Intro");
    ASSERT_TRUE(intro.isPlaying());
    EXPECT_EQ(video_.showing(), &intro);
    // Slow motion does not hold the video back.
    run(2.0, 0.1f);
    ASSERT_NE(intro.frame(), nullptr);
    // At scale 0.1 game time has moved by only 0.2 s, which would be frame 6; real time gives 2 s
    // * 30 fps = frame 60.
    EXPECT_NEAR(intro.time(), 2.0, 0.05);
    EXPECT_NEAR(intro.frame()->index, 60, 2);
    EXPECT_EQ(intro.frame()->rgba.empty(), !present);
    // Brings the total to about 3.9 s, just short of the 4 s clip; the 0.2 s after it crosses the
    // end.
    run(1.9);
    EXPECT_TRUE(intro.isPlaying());
    EXPECT_EQ(ends("Intro"), 0);
    run(0.2);
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_TRUE(intro.ended());
    EXPECT_EQ(intro.frame(), nullptr);
    EXPECT_EQ(video_.showing(), nullptr);
    // Keeps running past the end to show that the method is not called again.
    run(1.0);
    EXPECT_EQ(ends("Intro"), 1);
}

TEST_P(VideoPlayerTest, MissingFileLogsOnceAndEndsAtOnce) {
    EXPECT_TRUE(player("Missing").ended());
    // A video that cannot be opened still calls its end method, so whatever waits for the end is
    // not left waiting.
    EXPECT_EQ(ends("Missing"), 1);
    int lines = 0;
    for (const std::string& l : log_.lines())
        lines += l.find("Nope.mp4: cannot open video") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_P(VideoPlayerTest, LoopsUntilStoppedAndStopsWithItsObject) {
    VideoPlayer& loop = player("Loop");
    EXPECT_FALSE(loop.isPlaying()); // not on awake
    loop.play();
    run(5.0);
    EXPECT_TRUE(loop.isPlaying());
    // Five seconds is one 4 s pass and one second of the next.
    EXPECT_NEAR(loop.time(), 1.0, 0.1);
    EXPECT_EQ(video_.showing(), &loop);
    loop.gameObject().setActive(false);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(video_.showing(), nullptr); // the intro ended a second ago
    // Being stopped by its object is not the same as reaching the end.
    EXPECT_FALSE(loop.ended());
}

// Runs each test twice, with and without pixels, and names the runs by that choice.
INSTANTIATE_TEST_SUITE_P(Presenting, VideoPlayerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rgba" : "Headless"; });

} // namespace
} // namespace hp
