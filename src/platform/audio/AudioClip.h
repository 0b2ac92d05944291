#pragma once
// A sound the device can play. Short clips (effects, loops) are decoded whole into memory, so
// playing them costs no file I/O or allocation; long ones (music, long speeches) are played
// from the file as they sound (ClipStream). Either way the length comes from the file's header,
// so knowing how long a clip lasts never decodes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hp {

class AudioClip {
  public:
    /// Reads only the header of any file libsndfile reads (OGG Vorbis, WAV, FLAC): channels,
    /// rate and length; no samples. On failure returns nothing and sets `error` to one line
    /// naming the file and the reason.
    static std::optional<AudioClip> probe(const std::string& path, std::string& error);
    /// Decodes the whole file to interleaved float samples. Errors as for probe.
    static std::optional<AudioClip> decode(const std::string& path, std::string& error);

    const std::string& path() const { return path_; }
    int channels() const { return channels_; }      ///< 1 or 2
    int sampleRate() const { return sampleRate_; }  ///< frames per second
    std::int64_t frames() const { return frames_; } ///< sample frames (per channel)
    double seconds() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }

    /// Interleaved samples in [-1, 1], frames() * channels() of them after decode; empty after
    /// probe, or once the device has taken its own copy (dropSamples).
    const std::vector<float>& samples() const { return samples_; }
    void dropSamples();

    /// The backend's buffer name; 0 when the clip lives in no device buffer.
    std::uint32_t buffer() const { return buffer_; }
    void setBuffer(std::uint32_t buffer) { buffer_ = buffer; }
    /// True when the device plays the clip from its file rather than from a buffer.
    bool streamed() const { return streamed_; }
    void setStreamed(bool streamed) { streamed_ = streamed; }

  private:
    std::string path_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> samples_;
    std::uint32_t buffer_ = 0;
    bool streamed_ = false;
};

} // namespace hp
