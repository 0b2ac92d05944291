/*
 * Copies the playing video's current frame into a texture when its index changes, and on each call
 * draws that texture over the full frame size. With no frame to show it draws nothing.
 */
#include "platform/app/VideoPresenter.h"

#include "platform/render/RenderSystem.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"

namespace hp {

void VideoPresenter::render() {
    const VideoPlayer* player = video_.showing();
    const VideoFrame* frame = player ? player->frame() : nullptr;
    if (!frame || frame->rgba.empty()) {
        // Forgotten here, so the next video is copied even if it starts on the same index.
        shownFrame_ = -1;
        return;
    }
    if (frame->index != shownFrame_) {
        Picture& picture = texture_.editImage();
        picture.width = frame->width;
        picture.height = frame->height;
        picture.rgba = frame->rgba; // same size every frame: no allocation after the first
        texture_.touch();
        shownFrame_ = frame->index;
    }
    const glm::ivec2 size = render_.frameSize();
    render_.overlay().quad({0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)},
                           glm::vec4(1.0f), &texture_);
}

} // namespace hp
