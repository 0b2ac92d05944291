#pragma once
// Inside the audio library only: a clip read from its file a piece at a time, for the long
// ones (music) that would cost load time and memory decoded whole.
#include <cstdint>
#include <memory>
#include <string>

namespace hp {

class AudioClip;

class ClipStream {
  public:
    /// Opens the clip's file; nullptr (and `error`, one line naming the file) when it does not.
    static std::unique_ptr<ClipStream> open(const AudioClip& clip, std::string& error);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    const AudioClip& clip() const { return clip_; }
    /// Back to the first frame.
    void rewind();
    /// Fills up to `frames` interleaved frames into `out`; with `loop` the end of the file runs
    /// straight on into its start, so the frames keep coming. Returns the frames written: fewer
    /// than asked only at the end of a clip that does not loop (or on a read error).
    std::int64_t read(float* out, std::int64_t frames, bool loop);

  private:
    ClipStream(const AudioClip& clip, void* file) : clip_(clip), file_(file) {}
    const AudioClip& clip_;
    void* file_; // SNDFILE
};

} // namespace hp
