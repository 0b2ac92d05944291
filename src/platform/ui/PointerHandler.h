#pragma once
// Pointer notifications from the event system. A component (the platform's widgets or a game
// behaviour) implements this beside its component base to receive the pointer events of its
// element: the event system sends them to the nearest object, from the topmost element under the
// pointer up through its parents, that has an active and enabled handler.
#include <glm/vec2.hpp>

namespace hp {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};      ///< screen pixels, origin bottom left, y up
    glm::vec2 pressPosition{0.0f}; ///< where this press began
    glm::vec2 delta{0.0f};         ///< movement since the previous event of this pointer
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    /// The element under the pointer when it went down.
    virtual void onPointerDown(const PointerEvent&) {}
    /// The element that got the down, wherever the pointer is released.
    virtual void onPointerUp(const PointerEvent&) {}
    /// After the up, when released over the same element that got the down.
    virtual void onPointerClick(const PointerEvent&) {}
    /// Every move of a pressed pointer, to the element that got the down.
    virtual void onDrag(const PointerEvent&) {}

    /// False lets events pass to handlers further up (a button that is not interactable).
    virtual bool acceptsPointer() const { return true; }
};

} // namespace hp
