#include "audio/AudioDevice.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "AudioTestKit.h"
#include "audio/AudioClip.h"
#include "audio/SoundSource.h"

namespace hp {
namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::freshDir("device");
        test::writeTone(dir_ / "half.wav", 22050, 44100, 1, 0.5f, test::WavKind::Float);
        settings_.audioDir = dir_.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    AudioDeviceSettings settings_;
};

TEST_F(AudioDeviceTest, ClipsAreCachedByName) {
    for (AudioBackend b : {AudioBackend::Loopback, AudioBackend::Null}) {
        AudioDevice device(b, settings_);
        const AudioClip* a = device.clip("half.wav");
        ASSERT_NE(a, nullptr) << device.lastError();
        EXPECT_EQ(device.clip("half.wav"), a);
        EXPECT_EQ(a->frames(), 22050);
        EXPECT_DOUBLE_EQ(a->seconds(), 0.5);
    }
}

TEST_F(AudioDeviceTest, ShippedSoundsLoadWithoutExtension) {
    settings_.audioDir = HARBOR_ASSET_DIR "/audio";
    AudioDevice device(AudioBackend::Loopback, settings_);
    for (const char* name : {"beep", "horn", "sea", "menu_music"})
        EXPECT_NE(device.clip(name), nullptr) << device.lastError();
}

TEST_F(AudioDeviceTest, BadClipIsReportedOnceInOneLine) {
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto logger = std::make_shared<spdlog::logger>("test", ring);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(logger);

    AudioDevice device(AudioBackend::Loopback, settings_);
    EXPECT_EQ(device.clip("no_such"), nullptr);
    EXPECT_EQ(device.clip("no_such"), nullptr);
    spdlog::set_default_logger(previous);

    const std::string file = (dir_ / "no_such.ogg").string();
    EXPECT_EQ(device.lastError().rfind(file + ": cannot decode audio: ", 0), 0u) << device.lastError();
    auto lines = ring->last_formatted();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file), std::string::npos);
}

TEST_F(AudioDeviceTest, RealDeviceOpensOrRunsSilent) {
    // Without a sound card this is the Null backend; either way a source plays.
    AudioDevice device(AudioBackend::Real, settings_);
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
    struct Case {
        float pitch;
        bool loop;
        double after;     // seconds of update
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
        for (double t = 0; t + 0.05 <= c.after + 1e-9; t += 0.05) device.update(0.05);
        EXPECT_EQ(s.isPlaying(), c.stillPlaying);
    }
    EXPECT_EQ(test::renderPeak(device, 256), 0.0f);
}

} // namespace
} // namespace hp
