#pragma once
// Shows the playing video full screen, stretched over everything else, as the intro does.
#include "platform/render/Texture.h"
#include "platform/runtime/Subsystem.h"

namespace hp {

class RenderSystem;
class VideoSystem;

class VideoPresenter : public Subsystem {
  public:
    VideoPresenter(VideoSystem& video, RenderSystem& render) : video_(video), render_(render) {}

    void render() override;
    int order() const override { return 150; } // after the scene is drawn

  private:
    VideoSystem& video_;
    RenderSystem& render_;
    Texture texture_;
    int shownFrame_ = -1;
};

} // namespace hp
