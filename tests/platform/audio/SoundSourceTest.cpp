#include "platform/audio/SoundSource.h"

#include "AudioTestKit.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace hp {
namespace {

constexpr int kRate = 44100;

// Every behaviour holds for a clip played from a buffer and for one streamed from its file.
enum class Held { Buffered, Streamed };

class SoundSourceTest : public ::testing::TestWithParam<Held> {
  protected:
    void SetUp() override {
        // Exactly half a second at the device's rate, so lengths in frames are known.
        test::writeTone(temp_.path() / "half.wav", kRate / 2, kRate, 1, 0.5f, test::WavKind::Float);
        AudioDeviceSettings settings;
        settings.audioDir = temp_.path().string();
        settings.sampleRate = kRate;
        settings.oneShotVoices = 3;
        settings.streamLongerThan = GetParam() == Held::Streamed ? 0.1 : 10.0;
        device_ = std::make_unique<AudioDevice>(AudioBackend::Loopback, settings);
        ASSERT_EQ(device_->backend(), AudioBackend::Loopback);
        clip_ = device_->clip("half.wav");
        ASSERT_NE(clip_, nullptr) << device_->lastError();
        ASSERT_EQ(clip_->streamed(), GetParam() == Held::Streamed);
    }
    test::TempDir temp_;
    std::unique_ptr<AudioDevice> device_;
    const AudioClip* clip_ = nullptr;
};

TEST_P(SoundSourceTest, WhatIsHeard) {
    struct Case {
        const char* name;
        float volume;
        bool mute, listenerOn;
        float listenerGain;
        bool oneShot; // playOnce instead of play
        bool heard;
    } cases[] = {
        {"playing", 1.0f, false, true, 1.0f, false, true},
        {"one-shot", 1.0f, false, true, 1.0f, true, true},
        {"muted", 1.0f, true, true, 1.0f, false, false},
        {"muted one-shot", 1.0f, true, true, 1.0f, true, false},
        {"volume 0", 0.0f, false, true, 1.0f, false, false},
        {"listener off", 1.0f, false, false, 1.0f, false, false},
        {"listener gain 0", 1.0f, false, true, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->setListenerEnabled(c.listenerOn);
        device_->setListenerGain(c.listenerGain);
        SoundSource s(*device_);
        s.setClip(clip_);
        s.setVolume(c.volume);
        s.setMute(c.mute);
        c.oneShot ? s.playOnce() : s.play();
        float peak = test::renderPeak(*device_, 4096);
        if (c.heard)
            EXPECT_GT(peak, 0.1f);
        else
            EXPECT_EQ(peak, 0.0f);
        // Silenced sources still run: the clip is under way, not stopped.
        EXPECT_EQ(c.oneShot ? device_->oneShotsPlaying() == 1 : s.isPlaying(), true);
        s.stop();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(device_->oneShotsPlaying(), 0);
    }
}

TEST_P(SoundSourceTest, MuteAndVolumeApplyWhilePlaying) {
    SoundSource s(*device_);
    s.setClip(clip_);
    s.setLoop(true);
    s.play();
    s.playOnce();
    EXPECT_GT(test::renderPeak(*device_, 2048), 0.1f);
    s.setMute(true);
    test::renderPeak(*device_, 1024); // let the gain change settle
    EXPECT_EQ(test::renderPeak(*device_, 2048), 0.0f);
    s.setMute(false);
    s.setVolume(0.0f);
    test::renderPeak(*device_, 1024);
    EXPECT_EQ(test::renderPeak(*device_, 2048), 0.0f);
    s.setVolume(1.0f);
    test::renderPeak(*device_, 1024);
    EXPECT_GT(test::renderPeak(*device_, 2048), 0.1f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_P(SoundSourceTest, PitchSetsHowLongAClipLasts) {
    constexpr int kBlock = 256;
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        SoundSource s(*device_);
        s.setClip(clip_);
        s.setPitch(pitch);
        s.play();
        int frames = test::framesUntilStopped(*device_, s, kBlock, 4 * kRate);
        EXPECT_NEAR(frames, clip_->frames() / pitch, 2 * kBlock);
    }
}

TEST_P(SoundSourceTest, LoopKeepsPlaying) {
    SoundSource s(*device_);
    s.setClip(clip_);
    s.setLoop(true);
    s.play();
    test::renderPeak(*device_, 2 * kRate);
    EXPECT_TRUE(s.isPlaying());
}

TEST_P(SoundSourceTest, OneShotsOverlapAndTheOldestIsCut) {
    SoundSource s(*device_);
    s.setClip(clip_);
    s.play();
    float alone = test::renderPeak(*device_, 1024);
    s.play(); // restart, with two one-shots in phase with it
    s.playOnce();
    s.playOnce(nullptr, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(device_->oneShotsPlaying(), 2);
    // 1 + 1 + 0.5 of the same wave.
    EXPECT_NEAR(test::renderPeak(*device_, 1024), 2.5f * alone, 0.05f * alone);
    // The pool holds three; a fifth voice takes the oldest one's place.
    s.playOnce();
    s.playOnce();
    EXPECT_EQ(device_->oneShotsPlaying(), 3);
    s.stop();
    EXPECT_EQ(device_->oneShotsPlaying(), 0);
}

TEST_P(SoundSourceTest, ChangingTheClipStopsTheSource) {
    SoundSource s(*device_);
    s.setClip(clip_);
    s.play();
    s.playOnce();
    s.setClip(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device_->oneShotsPlaying(), 1);
    s.play(); // without a clip: nothing
    EXPECT_FALSE(s.isPlaying());
}

// The stream reads its file round again where the buffer would loop: the two sound the same,
// sample for sample, across several loop points.
TEST(StreamedClip, LoopsExactlyAsTheBufferedClip) {
    test::TempDir temp;
    test::writeTone(temp.path() / "half.wav", kRate / 2, kRate, 1, 0.5f, test::WavKind::Float);
    // A shipped Vorbis loop too: seeking back to its start must land on its first sample.
    std::filesystem::copy_file(HARBOR_ASSET_DIR "/audio/motor.ogg", temp.path() / "motor.ogg");
    for (const char* name : {"half.wav", "motor.ogg"}) {
        SCOPED_TRACE(name);
        std::vector<float> heard[2];
        for (int i = 0; i < 2; ++i) {
            AudioDeviceSettings settings;
            settings.audioDir = temp.path().string();
            settings.sampleRate = kRate;
            settings.streamLongerThan = i == 0 ? 10.0 : 0.1;
            AudioDevice device(AudioBackend::Loopback, settings);
            ASSERT_EQ(device.backend(), AudioBackend::Loopback);
            SoundSource s(device);
            s.setClip(device.clip(name));
            ASSERT_NE(s.clip(), nullptr) << device.lastError();
            ASSERT_EQ(s.clip()->streamed(), i == 1);
            s.setLoop(true);
            s.play();
            heard[i].resize(std::size_t(2 * 2.5 * s.clip()->seconds() * kRate)); // past two loop points
            device.render(heard[i]);
        }
        float worst = 0.0f;
        for (std::size_t k = 0; k < heard[0].size(); ++k)
            worst = std::max(worst, std::abs(heard[0][k] - heard[1][k]));
        EXPECT_LT(worst, 1e-5f);
        EXPECT_GT(*std::max_element(heard[1].end() - 4096, heard[1].end()), 0.1f); // still sounding
    }
}

// A clip several times longer than the stream's ring of buffers plays whole, then stops.
TEST(StreamedClip, PlaysToItsEndThroughManyRefills) {
    test::TempDir temp;
    constexpr int kFrames = 5 * kRate; // the ring holds under 1.5 s
    test::writeTone(temp.path() / "long.wav", kFrames, kRate, 2, 0.5f, test::WavKind::Pcm16);
    AudioDeviceSettings settings;
    settings.audioDir = temp.path().string();
    settings.sampleRate = kRate;
    settings.streamLongerThan = 1.0;
    AudioDevice device(AudioBackend::Loopback, settings);
    ASSERT_EQ(device.backend(), AudioBackend::Loopback);
    SoundSource s(device);
    s.setClip(device.clip("long.wav"));
    ASSERT_TRUE(s.clip() && s.clip()->streamed());
    s.play();
    constexpr int kBlock = 1024;
    EXPECT_NEAR(test::framesUntilStopped(device, s, kBlock, 10 * kRate), kFrames, 2 * kBlock);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundSourceTest, ::testing::Values(Held::Buffered, Held::Streamed),
                         [](const auto& info) { return info.param == Held::Buffered ? "Buffered" : "Streamed"; });

} // namespace
} // namespace hp
