/*
 * Plays a real 4 s clip through the decoder by advancing its clock by hand, checking which frame
 * is current, how the stream ends and restarts, and what the picture holds. Opening gives null and
 * a message on failure, so tests that need a video assert the pointer before using it. With
 * `present` off, frames are still timed and counted but carry no pixels.
 */
#include "platform/video/VideoDecoder.h"

#include <gtest/gtest.h>
#include <set>

namespace hp {
namespace {

const std::string kTitle = HARBOR_ASSET_DIR "/video/Title.mp4";
constexpr int kTitleFrames = 120; // 4 s at 30 fps
constexpr double kTitleSeconds = 4.0;

TEST(VideoDecoder, ShowsEveryFrameAtItsTimeAndReportsTheEnd) {
    struct Case {
        bool present;
        double step;
        // A set counts a frame once however often it is seen, so steps of half a frame still give
        // 120. A step of 0.1 s spans three frames: 0, 3, up to 117 make 40, and the final frame
        // 119 makes 41.
        int framesShown; // distinct frames seen between steps
    } cases[] = {
        {true, 1.0 / 30, kTitleFrames},
        {true, 1.0 / 60, kTitleFrames},
        {false, 1.0 / 60, kTitleFrames},
        {true, 0.1, 41}, // every third frame, and the last when the clock reaches 4 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "present " << c.present << " step " << c.step);
        std::string error;
        auto video = VideoDecoder::open(kTitle, error, {.present = c.present});
        ASSERT_TRUE(video) << error;
        EXPECT_EQ(video->width(), 1280);
        EXPECT_EQ(video->height(), 720);
        EXPECT_NEAR(video->duration(), kTitleSeconds, 1e-6);

        ASSERT_TRUE(video->advance(0.0));
        EXPECT_EQ(video->frame().index, 0);
        EXPECT_DOUBLE_EQ(video->frame().start, 0.0);
        EXPECT_NEAR(video->frame().end, 1.0 / 30, 1e-6);

        // Starts with frame 0 because the loop records a frame only after advancing past it.
        std::set<int> shown{0};
        int steps = 0;
        // The step limit turns a stream that never ends into a failure instead of a hang; the
        // finest step needs about 240.
        while (!video->ended() && steps < 1000) {
            video->advance(c.step);
            ++steps;
            const VideoFrame& f = video->frame();
            shown.insert(f.index);
            // Once ended, the clock may lie beyond the last frame, so the interval is checked only
            // before that.
            if (!video->ended()) {
                EXPECT_LE(f.start, video->time() + 1e-6);
                EXPECT_LT(video->time(), f.end);
            }
            EXPECT_EQ(f.rgba.size(), c.present ? std::size_t(1280 * 720 * 4) : 0u);
        }
        EXPECT_TRUE(video->ended());
        EXPECT_TRUE(video->error().empty()) << video->error();
        // Holds for the 0.1 s step too: frames that are skipped on screen are still decoded.
        EXPECT_EQ(video->framesDecoded(), kTitleFrames);
        EXPECT_EQ(int(shown.size()), c.framesShown);
        EXPECT_EQ(video->frame().index, kTitleFrames - 1);
        EXPECT_NEAR(video->frame().end, kTitleSeconds, 1e-6);
        EXPECT_GE(video->time(), kTitleSeconds - 1e-6);
        EXPECT_LT(video->time(), kTitleSeconds + c.step);
        EXPECT_FALSE(video->advance(1.0)); // nothing after the end
    }
}

TEST(VideoDecoder, RewindPlaysTheStreamAgain) {
    std::string error;
    auto video = VideoDecoder::open(kTitle, error, {.present = false});
    ASSERT_TRUE(video) << error;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int steps = 0;
        while (!video->ended() && steps++ < 1000)
            video->advance(1.0 / 30);
        EXPECT_EQ(video->frame().index, kTitleFrames - 1);
        ASSERT_TRUE(video->rewind()) << video->error();
        EXPECT_EQ(video->frame().index, 0);
        EXPECT_DOUBLE_EQ(video->frame().start, 0.0);
        EXPECT_EQ(video->time(), 0.0);
    }
    // Two full passes make 240, and the second rewind decodes the first frame once more. The frame
    // from the first rewind already belongs to the second pass.
    EXPECT_EQ(video->framesDecoded(), 2 * kTitleFrames + 1);
}

TEST(VideoDecoder, PictureIsTheTitleCard) {
    std::string error;
    auto video = VideoDecoder::open(kTitle, error);
    ASSERT_TRUE(video) << error;
    video->advance(2.5); // the title has faded in
    const VideoFrame& f = video->frame();
    ASSERT_EQ(f.rgba.size(), std::size_t(f.width * f.height * 4));
    // Rows are packed with four bytes a pixel; at a width of 1280, px(10, 10) is byte (10 * 1280 +
    // 10) * 4 = 51240.
    auto px = [&](int x, int y) { return &f.rgba[std::size_t((y * f.width + x) * 4)]; };
    // The corner is sea: more blue than red, opaque.
    const std::uint8_t* corner = px(10, 10);
    EXPECT_GT(corner[2], corner[0]);
    EXPECT_EQ(corner[3], 255);
    // Across the middle row the white letters show.
    int white = 0;
    for (int x = 0; x < f.width; ++x) {
        const std::uint8_t* p = px(x, f.height / 2 - 20);
        white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    EXPECT_GT(white, 50);
}

TEST(VideoDecoder, BadFileGivesOneLineNamingIt) {
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {HARBOR_FIXTURE_DIR "/no_such.mp4", "cannot open video"},
        {HARBOR_FIXTURE_DIR "/not_video.mp4", "cannot open video"},
        {HARBOR_ASSET_DIR "/audio/beep.ogg", "no video stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(VideoDecoder::open(c.path, error), nullptr);
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix and lets further detail follow the reason.
        EXPECT_EQ(error.rfind(c.path + ": " + c.reason, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace hp
