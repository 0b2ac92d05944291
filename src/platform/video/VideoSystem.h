#pragma once
// The engine's video: where the files are, whether frames are converted for a window, and
// which VideoPlayer is showing (the renderer draws its frame over everything).
#include "platform/runtime/Subsystem.h"
#include "platform/video/VideoDecoder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hp {

class Engine;
class VideoPlayer;

struct VideoSystemSettings {
    std::filesystem::path videoDir = "assets/video";
    bool present = true; ///< false when headless: decode for timing, never convert
};

class VideoSystem : public Subsystem {
  public:
    /// Hooks itself into `engine` until destroyed, so declare it after the engine.
    VideoSystem(Engine& engine, VideoSystemSettings settings = {});
    ~VideoSystem() override;
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    static VideoSystem* of(const Engine& engine);

    /// Opens `file` from the video folder; nullptr with a one-line `error` when it cannot.
    std::unique_ptr<VideoDecoder> open(const std::string& file, std::string& error) const;

    /// The player started last among those playing; nullptr when none plays.
    const VideoPlayer* showing() const { return playing_.empty() ? nullptr : playing_.back(); }

  private:
    friend class VideoPlayer;
    void started(VideoPlayer& p);
    void stopped(VideoPlayer& p);

    Engine& engine_;
    VideoSystemSettings settings_;
    std::vector<VideoPlayer*> playing_;
};

} // namespace hp
