#pragma once
// A sound decoded whole into memory. Our clips are short (effects, loops, voice lines), so
// decoding up front keeps playback free of file I/O and allocation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hp {

class AudioClip {
  public:
    /// Decodes any file libsndfile reads (OGG Vorbis, WAV, FLAC) to interleaved float samples.
    /// On failure returns nothing and sets `error` to one line naming the file and the reason.
    static std::optional<AudioClip> decode(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    int channels() const { return channels_; }      ///< 1 or 2
    int sampleRate() const { return sampleRate_; }  ///< frames per second
    std::int64_t frames() const { return frames_; } ///< sample frames (per channel)
    double seconds() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }

    /// Interleaved samples in [-1, 1], frames() * channels() of them; empty once the device
    /// has taken its own copy (dropSamples).
    const std::vector<float>& samples() const { return samples_; }
    void dropSamples();

    /// The backend's buffer name; 0 when the clip lives in no device.
    std::uint32_t buffer() const { return buffer_; }
    void setBuffer(std::uint32_t buffer) { buffer_ = buffer; }

  private:
    std::string path_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> samples_;
    std::uint32_t buffer_ = 0;
};

} // namespace hp
