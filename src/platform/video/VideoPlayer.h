#pragma once
// A video on a scene object, shown full screen over the scene while it plays. It plays in
// real time (slow motion and pause do not hold it) and, at its end, calls the authored method
// `endMessage` on its own object. A file that does not open logs one line and counts as ended
// at once, so whatever waits for the end still goes on.
#include "platform/runtime/Reflect.h"

#include <memory>
#include <string>

namespace hp {

class VideoDecoder;
class VideoSystem;
struct VideoFrame;

class VideoPlayer : public Component {
    HP_CLASS(VideoPlayer)
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// From the beginning. Only while enabled on an active object.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Reached its end (not looping) or could not open; cleared by play().
    bool ended() const { return ended_; }
    /// The picture showing; nullptr when not playing.
    const VideoFrame* frame() const;
    /// Seconds into the video.
    double time() const;

    const std::string& file() const { return file_; }
    void setFile(std::string file); ///< stops the player
    bool looping() const { return isLooping_; }
    void setLooping(bool looping) { isLooping_ = looping; }

    void onEnable() override; ///< plays when playOnAwake
    void update() override;
    void onDisable() override; ///< stops
    void onDestroy() override;

  private:
    bool open();
    void finish();

    // Authored.
    std::string file_; // under the video folder: "Title.mp4"
    bool playOnAwake_ = true;
    bool isLooping_ = false;
    std::string endMessage_; // method called on this object at the end; "" for none

    std::unique_ptr<VideoDecoder> decoder_;
    VideoSystem* system_ = nullptr;
    bool playing_ = false;
    bool ended_ = false;
};

} // namespace hp
