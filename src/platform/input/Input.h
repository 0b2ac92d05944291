#pragma once
// What game code reads and writes, on the running engine's InputSystem. Positions are screen
// pixels with the origin at the bottom left and y up (immediate-mode labels use top left, y down).
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace hp {

class InputSystem;

struct Input {
    /// The running engine's input; without one, a shared idle instance (reads give zeros).
    static InputSystem& system();

    static float getAxis(std::string_view name);
    static void setAxis(std::string_view name, float value);

    static int touchCount();
    static const Touch& getTouch(int index);

    static glm::vec2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    static bool getKey(Key key);
    static bool getKeyDown(Key key); ///< went down this frame
    static bool getKeyUp(Key key);   ///< went up this frame

    static glm::vec3 acceleration(); ///< in g, device axes
};

} // namespace hp
