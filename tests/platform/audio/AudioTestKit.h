#pragma once
// Test helpers: sound files written by the tests themselves (so their exact length and level
// are known) and probes that mix through the loopback device.
#include <filesystem>

namespace hp {
class AudioDevice;
class SoundSource;
} // namespace hp

namespace hp::test {

enum class WavKind { Float, Pcm16 };

/// A sine of `frames` frames at `rate` Hz, peak `amplitude`, in every channel.
void writeTone(const std::filesystem::path& file, int frames, int rate, int channels, float amplitude,
               WavKind kind);

/// Mixes `frames` stereo frames on a loopback device; the loudest sample's magnitude.
float renderPeak(AudioDevice& device, int frames);

/// Mixes in blocks of `block` frames until `source` stops (at most `limit` frames); the frames
/// mixed. Ends are only seen at block edges.
int framesUntilStopped(AudioDevice& device, const SoundSource& source, int block, int limit);

} // namespace hp::test
