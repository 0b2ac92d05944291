/*
 * Plays a video file as a scene component. play() gets a decoder from the engine's VideoSystem and
 * reports itself there, update() moves the decoder on by real time, and stop() signs off and drops
 * it. A normal end, a decoding error and a failed open all go through finish(), which sends the
 * end message.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoSystem.h"

namespace hp {

const ClassInfo& VideoPlayer::staticClass() {
    static const ClassInfo info = ClassBuilder<VideoPlayer>("VideoPlayer")
                                      .field("file", &VideoPlayer::file_)
                                      .field("playOnAwake", &VideoPlayer::playOnAwake_)
                                      .field("isLooping", &VideoPlayer::isLooping_)
                                      .field("endMessage", &VideoPlayer::endMessage_)
                                      .method("play", &VideoPlayer::play)
                                      .method("stop", &VideoPlayer::stop);
    return info;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::open() {
    decoder_.reset();
    system_ = VideoSystem::of(engine());
    std::string error;
    if (!system_)
        error = "VideoPlayer on '" + gameObject().path() + "': no video system to play '" + file_ + "'";
    else
        decoder_ = system_->open(file_, error);
    if (!decoder_) {
        engine().logOnce(error);
        return false;
    }
    decoder_->advance(0.0); // the first picture shows at once
    return true;
}

void VideoPlayer::play() {
    if (!isActiveAndEnabled()) {
        engine().logOnce("VideoPlayer on '" + gameObject().path() +
                         "': cannot play while disabled or inactive");
        return;
    }
    stop();
    ended_ = false;
    if (!open()) {
        finish();
        return;
    }
    playing_ = true;
    system_->started(*this);
}

void VideoPlayer::stop() {
    // The stored pointer is only compared, not followed, until it proves to be the engine's
    // current system, so a player that outlives its system makes no call on it.
    if (playing_ && system_ && system_ == VideoSystem::of(engine())) system_->stopped(*this);
    playing_ = false;
    decoder_.reset();
}

void VideoPlayer::finish() {
    // The message goes last, when the player is already stopped and marked ended, so its handler
    // may call play() or setFile() without this method undoing that.
    stop();
    ended_ = true;
    if (!endMessage_.empty()) gameObject().sendMessage(endMessage_);
}

const VideoFrame* VideoPlayer::frame() const {
    return playing_ && decoder_ ? &decoder_->frame() : nullptr;
}

double VideoPlayer::time() const {
    return decoder_ ? decoder_->time() : 0.0;
}

void VideoPlayer::setFile(std::string file) {
    stop();
    file_ = std::move(file);
}

void VideoPlayer::onEnable() {
    // With no file set nothing is opened, so no end message is sent either.
    if (playOnAwake_ && !file_.empty()) play();
}

void VideoPlayer::update() {
    if (!playing_) return;
    decoder_->advance(engine().time().unscaledDeltaTime);
    // Tested before the end, because an error also ends the stream and a looping player would try
    // to rewind it.
    if (!decoder_->error().empty()) {
        engine().logOnce(decoder_->error());
        finish();
    } else if (decoder_->ended()) {
        // When the rewind fails, the player finishes as if it were not looping.
        if (isLooping_ && decoder_->rewind()) return;
        finish();
    }
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::onDestroy() {
    stop();
}

} // namespace hp
