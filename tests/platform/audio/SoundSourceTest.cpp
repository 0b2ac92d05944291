#include "audio/SoundSource.h"

#include "AudioTestKit.h"
#include "TempDir.h"
#include "audio/AudioClip.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

constexpr int kRate = 44100;

class SoundSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Exactly half a second at the device's rate, so lengths in frames are known.
        test::writeTone(temp_.path() / "half.wav", kRate / 2, kRate, 1, 0.5f, test::WavKind::Float);
        AudioDeviceSettings settings;
        settings.audioDir = temp_.path().string();
        settings.sampleRate = kRate;
        settings.oneShotVoices = 3;
        device_ = std::make_unique<AudioDevice>(AudioBackend::Loopback, settings);
        ASSERT_EQ(device_->backend(), AudioBackend::Loopback);
        clip_ = device_->clip("half.wav");
        ASSERT_NE(clip_, nullptr) << device_->lastError();
    }
    test::TempDir temp_;
    std::unique_ptr<AudioDevice> device_;
    const AudioClip* clip_ = nullptr;
};

TEST_F(SoundSourceTest, WhatIsHeard) {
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

TEST_F(SoundSourceTest, MuteAndVolumeApplyWhilePlaying) {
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

TEST_F(SoundSourceTest, PitchSetsHowLongAClipLasts) {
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

TEST_F(SoundSourceTest, LoopKeepsPlaying) {
    SoundSource s(*device_);
    s.setClip(clip_);
    s.setLoop(true);
    s.play();
    test::renderPeak(*device_, 2 * kRate);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SoundSourceTest, OneShotsOverlapAndTheOldestIsCut) {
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

TEST_F(SoundSourceTest, ChangingTheClipStopsTheSource) {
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

} // namespace
} // namespace hp
