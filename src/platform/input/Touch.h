#pragma once
// One finger on the screen, as the game reads it this frame.
#include <glm/vec2.hpp>

namespace hp {

enum class TouchPhase {
    Began,      ///< went down this frame
    Moved,      ///< moved this frame
    Stationary, ///< down, did not move this frame
    Ended,      ///< lifted this frame; gone next frame
    Canceled,   ///< taken away by the system this frame; gone next frame
};

struct Touch {
    int fingerId = 0;              ///< stable while the finger is down; the mouse is finger 0
    glm::vec2 position{0.0f};      ///< screen pixels, origin bottom left, y up
    glm::vec2 deltaPosition{0.0f}; ///< pixels moved since last frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace hp
