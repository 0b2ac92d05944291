/*
 * Opens decoders from one folder and keeps a start-ordered list of the players now playing, whose
 * last entry is the one shown.
 */
#include "platform/video/VideoSystem.h"

#include "platform/runtime/Engine.h"

#include <algorithm>

namespace hp {

VideoSystem::VideoSystem(Engine& engine, VideoSystemSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    playing_.reserve(4);
    engine_.addSubsystem(*this);
}

VideoSystem::~VideoSystem() {
    engine_.removeSubsystem(*this);
}

VideoSystem* VideoSystem::of(const Engine& engine) {
    return engine.subsystem<VideoSystem>();
}

std::unique_ptr<VideoDecoder> VideoSystem::open(const std::string& file, std::string& error) const {
    return VideoDecoder::open((settings_.videoDir / file).string(), error, {.present = settings_.present});
}

void VideoSystem::started(VideoPlayer& p) {
    // Removed first so that a restarted player is held once and moves to the back: with [A, B],
    // restarting A gives [B, A].
    stopped(p);
    playing_.push_back(&p);
}

void VideoSystem::stopped(VideoPlayer& p) {
    std::erase(playing_, &p);
}

} // namespace hp
