// The real device path end to end: OpenAL's file-writing backend stands in for a sound card,
// and what it wrote is read back. Its own program, because OpenAL reads its driver choice once
// per process.
#include "AudioTestKit.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace hp {
namespace {

TEST(WaveOutput, TheRealDeviceIsHeardOnlyWithTheListenerOn) {
    test::TempDir temp;
    const auto out = temp.path() / "out.wav";
    const auto conf = temp.path() / "alsoft.conf";
    std::ofstream(conf) << "[wave]\nfile = " << out.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    test::writeTone(temp.path() / "tone.wav", 22050, 44100, 1, 0.5f, test::WavKind::Float);

    for (bool listenerOn : {true, false}) {
        SCOPED_TRACE(listenerOn ? "listener on" : "listener off");
        {
            AudioDeviceSettings settings;
            settings.audioDir = temp.path().string();
            AudioDevice device(AudioBackend::Real, settings);
            ASSERT_EQ(device.backend(), AudioBackend::Real);
            device.setListenerEnabled(listenerOn);
            SoundSource s(device);
            s.setClip(device.clip("tone.wav"));
            s.setLoop(true);
            s.play();
            // The backend mixes in real time: wait until a few blocks are on disk.
            for (int i = 0;
                 i < 100 && (!std::filesystem::exists(out) || std::filesystem::file_size(out) < 65536); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } // closing the device finishes the file
        std::string error;
        auto written = AudioClip::decode(out.string(), error);
        ASSERT_TRUE(written) << error;
        float peak = 0.0f;
        for (float x : written->samples())
            peak = std::max(peak, std::abs(x));
        if (listenerOn)
            EXPECT_GT(peak, 0.1f);
        else
            EXPECT_EQ(peak, 0.0f);
    }
}

} // namespace
} // namespace hp
