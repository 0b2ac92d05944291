/*
 * Checks how clips are read from sound files, in full by decode and without samples by probe.
 * Tones written to a temporary folder have a known length and level, so their figures are compared
 * exactly or closely, while the shipped sounds are found by walking the audio folder. The readers
 * are also held against each other: probe against decode, and the Ogg page reader against
 * libsndfile. Files that cannot be read must give a single line of error text.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisLength.h"

#include "AudioTestKit.h"
#include "TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace hp {
namespace {

// The largest distance from zero over the samples of all channels, in either direction. An empty
// list gives 0, which counts as silence in the checks below.
float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::abs(x));
    return p;
}

TEST(AudioClip, DecodesWavAndOgg) {
    test::TempDir temp;
    const auto& dir = temp.path();
    // A float WAV is the case that reads back as silence through the 16-bit reader.
    test::writeTone(dir / "float.wav", 1000, 44100, 1, 0.5f, test::WavKind::Float);
    // 2205 frames at 22050 Hz are a tenth of a second. Two channels at another rate and level show
    // up figures that were mixed up or assumed.
    test::writeTone(dir / "pcm16.wav", 2205, 22050, 2, 0.25f, test::WavKind::Pcm16);
    struct Case {
        std::string path;
        int channels, rate;
        std::int64_t frames; // 0: only more than zero
        float peak;          // 0: only audible
    } cases[] = {
        {(dir / "float.wav").string(), 1, 44100, 1000, 0.5f},
        {(dir / "pcm16.wav").string(), 2, 22050, 2205, 0.25f},
        {HARBOR_ASSET_DIR "/audio/beep.ogg", 1, 22050, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto clip = AudioClip::decode(c.path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        if (c.frames)
            EXPECT_EQ(clip->frames(), c.frames);
        else
            EXPECT_GT(clip->frames(), 0);
        // A frame holds one sample for each channel, so the stereo tone of 2205 frames must have
        // 4410 samples.
        EXPECT_EQ(clip->samples().size(), std::size_t(clip->frames() * c.channels));
        if (c.peak > 0)
            EXPECT_NEAR(peak(clip->samples()), c.peak, 1e-3f);
        else
            EXPECT_GT(peak(clip->samples()), 0.05f);
    }
}

TEST(AudioClip, EveryShippedSoundDecodesAudibleAndUnclipped) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HARBOR_ASSET_DIR "/audio")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        auto clip = AudioClip::decode(entry.path().string(), error);
        ASSERT_TRUE(clip) << error;
        float p = peak(clip->samples());
        // The lower bound catches a file that decodes to near silence, the upper one a sound that
        // reaches full scale.
        EXPECT_GT(p, 0.1f);
        EXPECT_LT(p, 0.99f);
        ++count;
    }
    // Without this, an empty audio folder would pass, since the loop would have checked nothing.
    EXPECT_GT(count, 0);
}

// The length of a clip comes from its header alone, and it is the length the decoder gives.
TEST(AudioClip, HeaderGivesTheDecodedLength) {
    test::TempDir temp;
    // The WAV file is there so that more than the Ogg format is compared.
    test::writeTone(temp.path() / "pcm16.wav", 2205, 22050, 2, 0.25f, test::WavKind::Pcm16);
    std::vector<std::string> paths{(temp.path() / "pcm16.wav").string()};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HARBOR_ASSET_DIR "/audio"))
        if (entry.path().extension() == ".ogg") paths.push_back(entry.path().string());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        // Both calls write to the same error string, and the message below shows what it holds
        // after the second.
        auto probed = AudioClip::probe(path, error);
        auto decoded = AudioClip::decode(path, error);
        ASSERT_TRUE(probed && decoded) << error;
        // A probed clip has its figures but no samples, which shows that it was not simply
        // decoded.
        EXPECT_TRUE(probed->samples().empty());
        EXPECT_EQ(probed->frames(), decoded->frames());
        EXPECT_EQ(probed->channels(), decoded->channels());
        EXPECT_EQ(probed->sampleRate(), decoded->sampleRate());
    }
}

// The page reader answers only for a plain Ogg Vorbis file and leaves the rest to the general
// reader; what it answers is what that reader's header gives.
TEST(AudioClip, OggPagesGiveTheGeneralReadersFigures) {
    test::TempDir temp;
    test::writeTone(temp.path() / "pcm16.wav", 2205, 22050, 2, 0.25f, test::WavKind::Pcm16);
    // A WAV file, a file with the right extension but no audio in it, and a missing file: for each
    // of them the page reader must give no answer instead of a wrong one.
    for (const std::string& path : {(temp.path() / "pcm16.wav").string(), std::string(HARBOR_FIXTURE_DIR "/not_audio.ogg"),
                                    std::string(HARBOR_FIXTURE_DIR "/no_such_file.ogg")})
        EXPECT_FALSE(OggVorbisLength::read(path)) << path;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HARBOR_ASSET_DIR "/audio")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        // The struct is zeroed because libsndfile wants the format field to be 0 when a file is
        // opened for reading.
        SF_INFO info{};
        SNDFILE* file = sf_open(entry.path().c_str(), SFM_READ, &info);
        ASSERT_TRUE(file);
        // The figures wanted are filled in by opening, so the file can be closed without reading
        // any samples.
        sf_close(file);
        const auto ogg = OggVorbisLength::read(entry.path().string());
        ASSERT_TRUE(ogg);
        EXPECT_EQ(ogg->frames, info.frames);
        EXPECT_EQ(ogg->channels, info.channels);
        EXPECT_EQ(ogg->sampleRate, info.samplerate);
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(AudioClip, BadFileGivesOneLineNamingIt) {
    for (std::string path : {std::string(HARBOR_FIXTURE_DIR "/not_audio.ogg"),
                             std::string(HARBOR_FIXTURE_DIR "/no_such_file.ogg")}) {
        // Both functions have the same signature, so one loop can hold them to the same form of
        // message.
        for (auto load : {&AudioClip::decode, &AudioClip::probe}) {
            SCOPED_TRACE(path);
            std::string error;
            EXPECT_FALSE(load(path, error));
            // Searching backwards from position 0 can match at the start alone, so this asks
            // whether the message begins with the path.
            EXPECT_EQ(error.rfind(path + ": cannot decode audio: ", 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

} // namespace
} // namespace hp
