// The captain's speeches of the ten levels: two to four subtitle lines each way, short enough to
// read while they show, and a voice clip per speech that keeps pace with its subtitles.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hp::test {
namespace {

constexpr int kLevels = 10;
constexpr std::size_t kLongestLine = 60; // what a phone player reads in four seconds

struct Speech {
    const char* name;
    std::vector<std::string> captainsSpeech::*lines;
    std::vector<const AudioClip*> SoundManager::*clips;
    double perLine; ///< seconds each subtitle line shows
};

std::ostream& operator<<(std::ostream& os, const Speech& s) {
    return os << s.name;
}

// Loudest sample in [from, to) seconds of a mono clip.
float peakBetween(const AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * clip.sampleRate());
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

class CaptainLines : public ::testing::TestWithParam<Speech> {
  protected:
    void SetUp() override {
        registerGameClasses();
        world.load("Splash");
        ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
        ASSERT_NE(GameManager::instance.get(), nullptr);
        records = GameManager::instance->captainVoiceText;
        GameObject* sounds = world.loader().instantiate("SoundManager");
        ASSERT_NE(sounds, nullptr);
        ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
        clips = sounds->getComponent<SoundManager>()->*GetParam().clips;
    }
    TestWorld world;
    std::vector<captainsSpeech> records;
    std::vector<const AudioClip*> clips;
};

TEST_P(CaptainLines, EveryLevelHasTwoToFourShortLines) {
    ASSERT_EQ(records.size(), std::size_t(kLevels));
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& lines = records[std::size_t(level - 1)].*GetParam().lines;
        EXPECT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 4u);
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), kLongestLine) << line;
        }
    }
}

// Line k is spoken from k * perLine seconds into the clip, when its subtitle comes up: quiet just
// before, voice soon after, and the clip is over when the last subtitle clears.
TEST_P(CaptainLines, EachClipSpeaksEveryLineWhileItShows) {
    ASSERT_EQ(clips.size(), std::size_t(kLevels));
    const double slot = GetParam().perLine;
    for (int level = 1; level <= kLevels && level <= int(records.size()); ++level) {
        const auto& lines = records[std::size_t(level - 1)].*GetParam().lines;
        const AudioClip* clip = clips[std::size_t(level - 1)];
        ASSERT_NE(clip, nullptr) << "level " << level;
        SCOPED_TRACE(clip->path());
        std::string error;
        const auto decoded = AudioClip::decode(clip->path(), error); // the device kept no samples
        ASSERT_TRUE(decoded) << error;
        ASSERT_EQ(decoded->channels(), 1);
        EXPECT_LE(decoded->seconds(), slot * double(lines.size()));
        EXPECT_GT(decoded->seconds(), slot * double(lines.size() - 1));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const double at = slot * double(k);
            SCOPED_TRACE("line " + std::to_string(k + 1) + ": " + lines[k]);
            EXPECT_LT(peakBetween(*decoded, at - 0.05, at + 0.05), 0.02f);
            EXPECT_GT(peakBetween(*decoded, at, at + 1.0), 0.1f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CaptainLines,
                         ::testing::Values(Speech{"departure", &captainsSpeech::captainsVoiceText,
                                                  &SoundManager::captainsVoiceClips, 4.5},
                                           Speech{"arrival", &captainsSpeech::captainsArrivalVoiceText,
                                                  &SoundManager::captainsArrivalVoiceClips, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hp::test
