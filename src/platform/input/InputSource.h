#pragma once
// Something that produces input events: the window's event queue, or a script.
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <vector>

namespace hp {

class InputSource {
  public:
    virtual ~InputSource() = default;

    /// Appends the events that belong to `frame` (the engine's frame count) in the order they
    /// happened. Called once per frame, at the start of the frame.
    virtual void poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

} // namespace hp
