#pragma once
// One raw happening from an input source, in the game's screen coordinates.
#include "platform/input/Key.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hp {

struct InputEvent {
    enum class Kind {
        PointerMove,  ///< position; the mouse finger follows it while button 0 is held
        MouseDown,    ///< button, position; button 0 also puts the mouse finger down
        MouseUp,      ///< button, position
        Wheel,        ///< value: notches, positive away from the user
        TouchDown,    ///< finger, position
        TouchMove,    ///< finger, position
        TouchUp,      ///< finger, position
        TouchCancel,  ///< finger
        KeyDown,      ///< key
        KeyUp,        ///< key
        Acceleration, ///< vector, in g, device axes
        Stick,        ///< vector.xy: gamepad left stick, -1 .. 1, y up
    };

    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f}; ///< screen pixels, origin bottom left, y up
    glm::vec3 vector{0.0f};
    float value = 0.0f;
    int finger = 0;
    int button = 0; ///< 0 left, 1 right, 2 middle
    Key key = Key::Unknown;
};

} // namespace hp
