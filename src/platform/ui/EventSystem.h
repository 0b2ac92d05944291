#pragma once
// Routes pointer events to interface elements. The input layer reports each finger (or the mouse
// as finger 0) going down, moving and going up, in screen pixels with the origin at the bottom
// left and y up; the events wait in a queue until dispatch() delivers them in order:
//   down  - to the handler of the topmost element under the pointer (see PointerHandler);
//   move  - as a drag to the handler that got the down;
//   up    - to that handler, then a click when the pointer is still over it.
// A second down of a pointer that is already down ends the first press with an up, no click.
// A handler whose object went inactive, or that was destroyed, since the down gets nothing more.
#include "platform/runtime/Object.h"

#include <glm/vec2.hpp>
#include <vector>

namespace hp {

class Component;
class UiSystem;

class EventSystem {
  public:
    // Room for every finger's events of a frame, so a tap takes no heap.
    explicit EventSystem(UiSystem& ui) : ui_(ui) {
        queue_.reserve(32);
        delivering_.reserve(32);
        pointers_.reserve(16);
    }

    void pointerDown(int id, glm::vec2 screen) { queue_.push_back({Kind::Down, id, screen}); }
    void pointerMove(int id, glm::vec2 screen) { queue_.push_back({Kind::Move, id, screen}); }
    void pointerUp(int id, glm::vec2 screen) { queue_.push_back({Kind::Up, id, screen}); }

    /// Delivers the queued events; events queued by handlers wait for the next dispatch.
    void dispatch();
    /// Ends every press without a click (a scene change).
    void reset();

    /// The component that would take a press at this point, or null.
    Component* handlerAt(glm::vec2 screen) const;
    /// True while this pointer is down on a handler.
    bool isPressing(int id) const;

  private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int id;
        glm::vec2 position;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        Ref<Component> target;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    Pointer& pointer(int id);
    void deliver(const Queued& q);
    void release(Pointer& p, glm::vec2 at); // an up without a click

    UiSystem& ui_;
    std::vector<Queued> queue_, delivering_;
    std::vector<Pointer> pointers_;
};

} // namespace hp
