/*
 * Decodes one video stream with FFmpeg, whose functions are looked up at run time in one shared
 * table, and keeps the picture due at a clock the caller moves. open() sets up the container
 * reader, the codec and the frames. advance() adds to the clock and pulls frames through receive()
 * and takeTiming() until one ends after it, then convert() turns the last one reached into RGBA.
 * rewind() seeks back, clears the codec and runs the same loop again. A decoding error ends the
 * stream and stays in `error` for the caller to read.
 */
#include "platform/video/VideoDecoder.h"

#include "platform/services/SharedLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/imgutils.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
#include <libswscale/version.h>
}

#include <algorithm>
#include <thread>

namespace hp {

namespace {

// FFmpeg is opened when the first video is: loaded with the program it costs every start-up
// tens of milliseconds for its dependencies. Each library by the major version built against.
#define HP_FFMPEG_LIBRARY(lib, LIB) "lib" #lib ".so." AV_STRINGIFY(LIB##_VERSION_MAJOR)
// Each entry pairs a library member of Ffmpeg with a function. The list is expanded twice, once to
// declare the pointers and once to fill them, so a function called through av() has to be listed
// here.
#define HP_FFMPEG_FUNCTIONS(X)                                                                            \
    X(avutil, av_strerror) X(avutil, av_log_set_level) X(avutil, av_frame_alloc) X(avutil, av_frame_free)  \
    X(avutil, av_frame_unref) X(avutil, av_frame_move_ref)                                                \
    X(avcodec, av_packet_alloc) X(avcodec, av_packet_free) X(avcodec, av_packet_unref)                    \
    X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_free_context)                                   \
    X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_open2) X(avcodec, avcodec_send_packet)   \
    X(avcodec, avcodec_receive_frame) X(avcodec, avcodec_flush_buffers)                                   \
    X(avformat, avformat_open_input) X(avformat, avformat_close_input) X(avformat, avformat_find_stream_info) \
    X(avformat, av_find_best_stream) X(avformat, av_read_frame) X(avformat, av_seek_frame)                \
    X(avformat, av_guess_frame_rate)                                                                      \
    X(swscale, sws_getCachedContext) X(swscale, sws_scale) X(swscale, sws_freeContext)

struct Ffmpeg {
    Ffmpeg() {
// The entries join into one && chain closed by `true`. The first lookup that fails records its
// error and yields false, which skips the rest and leaves their pointers null.
#define HP_TAKE(lib, fn) (lib.take(fn, #fn) || (fail(lib), false)) &&
        static_cast<void>(HP_FFMPEG_FUNCTIONS(HP_TAKE) true);
#undef HP_TAKE
    }
    void fail(const SharedLibrary& lib) {
        if (error.empty()) error = "FFmpeg is not installed: " + lib.error();
    }
    bool ready() const { return error.empty(); }

    // The major version must match the headers because this code reads FFmpeg's structs directly,
    // as in latest->width, and their layout may change between major versions.
    SharedLibrary avutil{HP_FFMPEG_LIBRARY(avutil, LIBAVUTIL)};
    SharedLibrary avcodec{HP_FFMPEG_LIBRARY(avcodec, LIBAVCODEC)};
    SharedLibrary avformat{HP_FFMPEG_LIBRARY(avformat, LIBAVFORMAT)};
    SharedLibrary swscale{HP_FFMPEG_LIBRARY(swscale, LIBSWSCALE)};
    std::string error; // one line: the first library or function missing
#define HP_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
    HP_FFMPEG_FUNCTIONS(HP_POINTER)
#undef HP_POINTER
};

// The table is built by whichever thread calls first; a caller arriving meanwhile waits for it,
// which is how open() can overlap with preload(). A failed load is kept too and not tried again.
const Ffmpeg& av() {
    static const Ffmpeg api;
    return api;
}

// A clock within this of a frame's end counts as past it: summed frame times drift by rounding,
// and a step of exactly one frame must show every frame, not skip one now and then.
constexpr double kSlack = 1e-6;

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av().av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct VideoDecoder::Impl {
    // Also cleans up after an open() that gave up halfway: these functions accept members that are
    // still null.
    ~Impl() {
        av().sws_freeContext(sws);
        av().av_frame_free(&scratch);
        av().av_frame_free(&latest);
        av().av_packet_free(&packet);
        av().avcodec_free_context(&codec);
        av().avformat_close_input(&format);
    }

    bool receive();    // the next decoded frame into `latest`; false at the end or on error
    void takeTiming(); // `latest`'s times into `current`
    void convert();    // `latest` to RGBA in `current`

    std::string path;
    VideoDecoderOptions options;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* scratch = nullptr;
    AVFrame* latest = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    double startOffset = 0.0;         // the stream's first timestamp, shown as 0
    double frameSeconds = 1.0 / 30.0; // when a frame carries no duration
    double duration = 0.0;
    bool inputDone = false;  // the decoder has been told the file ended
    bool streamDone = false; // and has given its last frame
    double clock = 0.0;
    // Counts on across rewinds, unlike current.index.
    int decoded = 0;
    VideoFrame current;
    std::string error;
};

// Asks the codec for a frame first and feeds it a packet only when it answers EAGAIN, since one
// packet may yield no frame or several.
bool VideoDecoder::Impl::receive() {
    for (;;) {
        // FFmpeg clears the target frame before each receive, even one that yields nothing. Going
        // through `scratch` keeps the last picture in `latest` for convert() when the stream ends.
        int r = av().avcodec_receive_frame(codec, scratch);
        if (r == 0) {
            av().av_frame_unref(latest);
            av().av_frame_move_ref(latest, scratch);
            return true;
        }
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) {
            error = path + ": cannot decode video: " + avError(r);
            return false;
        }
        if (inputDone) return false;
        r = av().av_read_frame(format, packet);
        if (r < 0) {
            // A read error is recorded, but the frames already inside the codec are still handed
            // out before receive() returns false.
            if (r != AVERROR_EOF) error = path + ": cannot read video: " + avError(r);
            av().avcodec_send_packet(codec, nullptr); // drain what the decoder still holds
            inputDone = true;
            continue;
        }
        // The container delivers packets of its other streams as well, such as sound; these are
        // skipped, and the unref below releases both kinds.
        if (packet->stream_index == stream) {
            r = av().avcodec_send_packet(codec, packet);
            if (r < 0 && r != AVERROR(EAGAIN)) {
                av().av_packet_unref(packet);
                error = path + ": cannot decode video: " + avError(r);
                return false;
            }
        }
        av().av_packet_unref(packet);
    }
}

// With a time base of 1/1000, a stream starting at 1000 and a frame stamped 1040 lasting 40, the
// offset is 1.0, so the frame runs from 0.04 to 0.08 s. A frame without a timestamp starts where
// the previous one ended.
void VideoDecoder::Impl::takeTiming() {
    const double tb = av_q2d(timeBase);
    double start = latest->best_effort_timestamp == AV_NOPTS_VALUE
                       ? current.end
                       : double(latest->best_effort_timestamp) * tb - startOffset;
    // A zero length would put the end at the start, and advance() would pass straight over the
    // frame.
    double length = latest->pkt_duration > 0 ? double(latest->pkt_duration) * tb : frameSeconds;
    // Frames come in presentation order; a stray timestamp must not move time backwards.
    if (current.index >= 0) start = std::max(start, current.start);
    current.index += 1;
    current.start = start;
    current.end = start + length;
    current.width = latest->width;
    current.height = latest->height;
}

void VideoDecoder::Impl::convert() {
    const int w = latest->width, h = latest->height;
    // The context is reused while size and pixel format stay the same, and replaced when they
    // change. The old one may be freed in the call, so the result must be stored even when it is
    // null.
    sws = av().sws_getCachedContext(sws, w, h, AVPixelFormat(latest->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
    if (!sws) {
        error = path + ": cannot convert video frames to RGBA";
        return;
    }
    current.rgba.resize(std::size_t(w) * std::size_t(h) * 4); // same size every frame: no allocation
    // RGBA is a single plane, so the other three stay empty. Rows are packed without padding: 1280
    // pixels take 5120 bytes.
    std::uint8_t* dst[4] = {current.rgba.data(), nullptr, nullptr, nullptr};
    int dstLines[4] = {w * 4, 0, 0, 0};
    av().sws_scale(sws, latest->data, latest->linesize, 0, h, dst, dstLines);
}

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error,
                                                 VideoDecoderOptions options) {
    // Has to come before the Impl is made, whose destructor calls through the table's pointers.
    if (!av().ready()) {
        error = path + ": cannot open video: " + av().error;
        return nullptr;
    }
    // FFmpeg's own console chatter would repeat our one error line in pieces.
    av().av_log_set_level(AV_LOG_FATAL);

    auto d = std::make_unique<Impl>();
    d->path = path;
    d->options = options;
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return nullptr;
    };
    if (int r = av().avformat_open_input(&d->format, path.c_str(), nullptr, nullptr); r < 0)
        return fail("cannot open video: " + avError(r));
    if (int r = av().avformat_find_stream_info(d->format, nullptr); r < 0)
        return fail("cannot read video: " + avError(r));
    const AVCodec* decoder = nullptr;
    d->stream = av().av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->stream < 0 || !decoder) return fail("no video stream");
    AVStream* st = d->format->streams[d->stream];

    d->codec = av().avcodec_alloc_context3(decoder);
    if (!d->codec || av().avcodec_parameters_to_context(d->codec, st->codecpar) < 0)
        return fail("cannot set up the decoder");
    // Set before avcodec_open2(), which starts the threads. At least 1, because 0 would let FFmpeg
    // choose the number.
    d->codec->thread_count = std::max(1, options.threads);
    if (int r = av().avcodec_open2(d->codec, decoder, nullptr); r < 0)
        return fail(std::string("cannot open the ") + decoder->name + " decoder: " + avError(r));

    d->packet = av().av_packet_alloc();
    d->scratch = av().av_frame_alloc();
    d->latest = av().av_frame_alloc();
    if (!d->packet || !d->scratch || !d->latest) return fail("out of memory");

    d->timeBase = st->time_base;
    if (st->start_time != AV_NOPTS_VALUE) d->startOffset = double(st->start_time) * av_q2d(st->time_base);
    AVRational rate = av().av_guess_frame_rate(d->format, st, nullptr);
    // An unknown rate has a zero numerator and keeps the default. 30000/1001 frames a second
    // inverts to about 0.0334 s a frame.
    if (rate.num > 0 && rate.den > 0) d->frameSeconds = av_q2d(av_inv_q(rate));
    // The stream's own length is preferred. The container's counts in AV_TIME_BASE units, so
    // 2500000 gives 2.5 s.
    if (st->duration != AV_NOPTS_VALUE)
        d->duration = double(st->duration) * av_q2d(st->time_base);
    else if (d->format->duration != AV_NOPTS_VALUE)
        d->duration = double(d->format->duration) / AV_TIME_BASE;
    // Gives width() and height() a value before the first frame is decoded; takeTiming() then puts
    // in each frame's own size.
    d->current.width = d->codec->width;
    d->current.height = d->codec->height;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(d)));
}

void VideoDecoder::preload() {
    std::thread([] { av(); }).detach();
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
    return impl_->current.width;
}
int VideoDecoder::height() const {
    return impl_->current.height;
}
double VideoDecoder::duration() const {
    return impl_->duration;
}
const std::string& VideoDecoder::path() const {
    return impl_->path;
}

// With frames of 0.04 s, frame 0 showing and the clock at 0, a dt of 0.1 decodes frame 1 (ends
// 0.08) and frame 2 (ends 0.12) and stops there, converting only frame 2. A negative dt counts as
// 0.
bool VideoDecoder::advance(double dt) {
    Impl& d = *impl_;
    d.clock += std::max(0.0, dt);
    bool changed = false;
    while (!d.streamDone && (d.current.index < 0 || d.clock + kSlack >= d.current.end)) {
        // The last good frame stays in `current` and goes on showing.
        if (!d.receive()) {
            d.streamDone = true;
            break;
        }
        d.takeTiming();
        ++d.decoded;
        changed = true;
    }
    if (changed && d.options.present) d.convert();
    return changed;
}

bool VideoDecoder::rewind() {
    Impl& d = *impl_;
    AVStream* st = d.format->streams[d.stream];
    // In units of the stream's time base, as the seek expects, not in seconds.
    const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    if (int r = av().av_seek_frame(d.format, d.stream, start, AVSEEK_FLAG_BACKWARD); r < 0) {
        d.error = d.path + ": cannot rewind video: " + avError(r);
        return false;
    }
    // Drops frames from before the seek and lifts the end-of-file state, in which the codec would
    // take no more packets.
    av().avcodec_flush_buffers(d.codec);
    d.inputDone = d.streamDone = false;
    d.clock = 0.0;
    // With -1, advance(0.0) decodes a frame although no time has passed, and takeTiming() does not
    // hold its start at the old position.
    d.current.index = -1;
    d.current.start = d.current.end = 0.0;
    advance(0.0);
    return d.error.empty();
}

double VideoDecoder::time() const {
    return impl_->clock;
}
const VideoFrame& VideoDecoder::frame() const {
    return impl_->current;
}
int VideoDecoder::framesDecoded() const {
    return impl_->decoded;
}
bool VideoDecoder::ended() const {
    // A stream that gave no frame has an end of 0, so it counts as ended at once.
    return impl_->streamDone && impl_->clock + kSlack >= impl_->current.end;
}
const std::string& VideoDecoder::error() const {
    return impl_->error;
}

} // namespace hp
