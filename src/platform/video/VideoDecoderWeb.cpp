// The browser build carries no video decoder: every open fails with one line, and a video player
// then finishes at once, so the splash is skipped cleanly rather than shown.
#include "platform/video/VideoDecoder.h"

namespace hp {

struct VideoDecoder::Impl {
    std::string path;
    VideoFrame frame;
    std::string error;
};

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error, VideoDecoderOptions) {
    error = path + ": video is not played in the browser build; skipped";
    return nullptr;
}

void VideoDecoder::preload() {}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const { return 0; }
int VideoDecoder::height() const { return 0; }
double VideoDecoder::duration() const { return 0.0; }
const std::string& VideoDecoder::path() const { return impl_->path; }
bool VideoDecoder::advance(double) { return false; }
double VideoDecoder::time() const { return 0.0; }
const VideoFrame& VideoDecoder::frame() const { return impl_->frame; }
int VideoDecoder::framesDecoded() const { return 0; }
bool VideoDecoder::rewind() { return false; }
bool VideoDecoder::ended() const { return true; }
const std::string& VideoDecoder::error() const { return impl_->error; }

} // namespace hp
