/*
 * Checks the audio device with its loopback, silent and real backends: how it finds and keeps
 * clips, reports missing ones, and plays them through a SoundSource. A clip is first asked for by
 * name and then given to a source, which is started. From there the test moves time on with
 * update, or pulls sound out with renderPeak, and looks at the result. A source is declared after
 * its device in each test, so it is destroyed before it.
 */
#include "platform/audio/AudioDevice.h"

#include "AudioTestKit.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Log.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace hp {
namespace {

class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 22050 frames at 44100 Hz last half a second, the length that the timing cases below rely
        // on.
        test::writeTone(dir_ / "half.wav", 22050, 44100, 1, 0.5f, test::WavKind::Float);
        settings_.audioDir = dir_.string();
    }
    test::TempDir temp_;
    // Refers to the path inside temp_, so it has to be declared after it.
    const std::filesystem::path& dir_ = temp_.path();
    AudioDeviceSettings settings_;
};

TEST_F(AudioDeviceTest, ClipsAreCachedByName) {
    for (AudioBackend b : {AudioBackend::Loopback, AudioBackend::Null}) {
        AudioDevice device(b, settings_);
        const AudioClip* a = device.clip("half.wav");
        ASSERT_NE(a, nullptr) << device.lastError();
        // Asking again gives the same object, so a source can hold the pointer without a second
        // copy being loaded.
        EXPECT_EQ(device.clip("half.wav"), a);
        EXPECT_EQ(a->frames(), 22050);
        EXPECT_DOUBLE_EQ(a->seconds(), 0.5);
    }
}

TEST_F(AudioDeviceTest, ShippedSoundsLoadWithoutExtension) {
    settings_.audioDir = HARBOR_ASSET_DIR "/audio";
    AudioDevice device(AudioBackend::Loopback, settings_);
    // The names carry no extension, so the device has to add it to find the file.
    for (const char* name : {"beep", "horn", "sea", "menu_music"})
        EXPECT_NE(device.clip(name), nullptr) << device.lastError();
}

TEST_F(AudioDeviceTest, BadClipIsReportedOnceInOneLine) {
    AudioDevice device(AudioBackend::Loopback, settings_);
    LogCapture log;
    EXPECT_EQ(device.clip("no_such"), nullptr);
    // The failure is remembered: the second request also gives null but writes no second line.
    EXPECT_EQ(device.clip("no_such"), nullptr);
    EXPECT_NE(device.clip("half.wav"), nullptr);

    // A name without an extension is looked for as an .ogg file, and that full path is what the
    // message names.
    const std::string file = (dir_ / "no_such.ogg").string();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind(file + ": cannot decode audio: ", 0), 0u) << log.lines()[0];

    // Asked with a place for the reason, the device leaves the log alone.
    std::string why;
    // This name has failed before and was logged then, but a caller who asks for the reason still
    // gets it.
    EXPECT_EQ(device.clip("no_such", &why), nullptr);
    EXPECT_EQ(why.rfind(file, 0), 0u) << why;
    // A name that has its extension keeps it, so the message names other.wav with nothing added.
    EXPECT_EQ(device.clip("other.wav", &why), nullptr);
    EXPECT_EQ(why.rfind((dir_ / "other.wav").string(), 0), 0u) << why;
    EXPECT_EQ(log.lines().size(), 1u);
}

// Music is read from its file as it plays, effects from memory; the silent backend holds no
// samples at all, only lengths.
TEST_F(AudioDeviceTest, LongClipsStreamAndShortOnesAreBuffered) {
    AudioDeviceSettings shipped;
    shipped.audioDir = HARBOR_ASSET_DIR "/audio";
    for (AudioBackend backend : {AudioBackend::Loopback, AudioBackend::Null}) {
        AudioDevice device(backend, shipped);
        SCOPED_TRACE(backend == AudioBackend::Null ? "null" : "loopback");
        const AudioClip* music = device.clip("menu_music");
        const AudioClip* beep = device.clip("beep");
        ASSERT_TRUE(music && beep) << device.lastError();
        // Makes sure that the music really is over the limit for streaming, as the checks below
        // would mean little otherwise.
        EXPECT_GT(music->seconds(), shipped.streamLongerThan);
        EXPECT_TRUE(music->samples().empty());
        // No samples are held in the short clip either, although it is not streamed.
        EXPECT_TRUE(beep->samples().empty());
        // Depends on the backend: the same long clip is streamed on loopback but not on the silent
        // one, which has no sound to feed.
        EXPECT_EQ(music->streamed(), device.backend() == AudioBackend::Loopback);
        EXPECT_FALSE(beep->streamed());
        SoundSource s(device);
        s.setClip(music);
        s.play();
        // A long stretch, so that the stream has to be refilled from the file while it plays. The
        // music must not have ended after it.
        const float peak = test::renderPeak(device, 8 * 44100);
        if (device.backend() == AudioBackend::Loopback) {
            EXPECT_GT(peak, 0.05f);
        }
        EXPECT_TRUE(s.isPlaying());
    }
}

// Short clips decode off the main thread after the scene naming them is built: one played
// before that has finished sounds all the same, as does one played once the worker is done.
TEST_F(AudioDeviceTest, ClipsSoundWhenPlayedBeforeOrAfterTheirDecode) {
    // A second clip is asked for along with the first, so there is more than one decode to do.
    test::writeTone(dir_ / "other.wav", 22050, 44100, 1, 0.5f, test::WavKind::Float);
    for (bool updateFirst : {false, true}) {
        SCOPED_TRACE(updateFirst ? "after the worker" : "before any update");
        AudioDevice device(AudioBackend::Loopback, settings_);
        const AudioClip* a = device.clip("half.wav");
        const AudioClip* b = device.clip("other.wav");
        ASSERT_TRUE(a && b) << device.lastError();
        if (updateFirst)
            for (int i = 0; i < 200 && !a->buffer(); ++i) {
                // The finished decode is picked up in update, so it has to be called while
                // waiting. The loop ends as soon as the clip has a buffer and gives up after 200
                // tries, about a second of sleeping.
                device.update(0.01);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        // Before any update the buffer is still 0, which proves that the first round really plays
        // a clip whose decode has not been taken over yet.
        EXPECT_EQ(a->buffer() != 0, updateFirst);
        SoundSource s(device);
        s.setClip(a);
        s.play();
        EXPECT_GT(test::renderPeak(device, 4410), 0.1f);
    }
}

TEST_F(AudioDeviceTest, RealDeviceOpensOrRunsSilent) {
    // Without a sound card this is the Null backend; either way a source plays.
    AudioDevice device(AudioBackend::Real, settings_);
    // A real device may fall back to silence, but it must not end up on the loopback used for
    // tests.
    EXPECT_NE(device.backend(), AudioBackend::Loopback);
    SoundSource s(device);
    s.setClip(device.clip("half.wav"));
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioDeviceTest, NullBackendKeepsTime) {
    AudioDevice device(AudioBackend::Null, settings_);
    ASSERT_EQ(device.backend(), AudioBackend::Null);
    const AudioClip* clip = device.clip("half.wav");
    // The clip lasts 0.5 s, so at pitch 1 it plays at 0.45 s and is over at 0.55 s. At pitch 2 it
    // lasts 0.25 s, which lies between 0.2 and 0.3. A looping clip plays on after ten times its
    // length.
    struct Case {
        float pitch;
        bool loop;
        double after; // seconds of update
        bool stillPlaying;
    } cases[] = {
        {1.0f, false, 0.45, true}, {1.0f, false, 0.55, false}, {2.0f, false, 0.2, true},
        {2.0f, false, 0.3, false}, {1.0f, true, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after);
        SoundSource s(device);
        s.setClip(clip);
        s.setPitch(c.pitch);
        s.setLoop(c.loop);
        s.play();
        // Time moves in steps of 0.05 s, nine of them for 0.45 and eleven for 0.55. The small
        // margin keeps rounding in the sum from losing the last step.
        for (double t = 0; t + 0.05 <= c.after + 1e-9; t += 0.05)
            device.update(0.05);
        EXPECT_EQ(s.isPlaying(), c.stillPlaying);
    }
    // The silent backend keeps time but gives no sound, so its output is exactly zero.
    EXPECT_EQ(test::renderPeak(device, 256), 0.0f);
}

} // namespace
} // namespace hp
