#pragma once
// Plays a video file's picture on the game clock: advance() moves time on and decodes up to
// the frame that should be showing. FFmpeg stays inside the .cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hp {

/// The picture showing now.
struct VideoFrame {
    int index = -1;     ///< 0 for the first frame of the stream; -1 before any
    double start = 0.0; ///< presentation time, seconds from the start of the stream
    double end = 0.0;   ///< when the next frame takes over
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4, top row first; empty when not presenting
};

struct VideoDecoderOptions {
    /// False for headless runs: frames are decoded (so timing and the end are true) but never
    /// converted to RGBA.
    bool present = true;
    int threads = 2; ///< decoder threads
};

class VideoDecoder {
  public:
    /// Opens the first video stream of `path`. On failure returns nullptr and sets `error` to
    /// one line naming the file and the reason.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error,
                                              VideoDecoderOptions options = {});
    /// Starts loading the video libraries on a thread of their own, so the first open() (the
    /// splash's, on its first frame) finds them ready instead of waiting ~50 ms for them.
    static void preload();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    double duration() const; ///< seconds, as the container says; 0 when it does not know
    const std::string& path() const;

    /// Moves the clock on by `dt` seconds and decodes up to the frame due then; frames passed
    /// over on the way are decoded but not converted. The first call shows frame 0 even for
    /// dt = 0. Returns true when the frame showing changed.
    bool advance(double dt);
    double time() const;             ///< the clock, seconds
    const VideoFrame& frame() const; ///< the frame showing
    int framesDecoded() const;

    /// Back to the start, clock at 0 and frame 0 showing; false (with error()) when the file
    /// cannot seek. Looping uses it instead of opening the file again.
    bool rewind();

    /// The stream has no more frames and the clock has passed the last one's end.
    bool ended() const;
    /// A decode error stops the video early: what went wrong, in one line; empty when fine.
    const std::string& error() const;

    struct Impl;

  private:
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hp
