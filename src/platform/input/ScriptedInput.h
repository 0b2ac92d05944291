#pragma once
// Input from a script: tests, the headless runner and the autopilot queue what a player would do
// and at which frame it happens. Each call takes the engine frame (its frame count, the first
// frame being 1) in which the event arrives, or kNextFrame for the next poll; a frame already
// past arrives at the next poll. Events for one frame arrive in the order queued.
#include "platform/input/InputSource.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hp {

class ScriptedInput : public InputSource {
  public:
    static constexpr std::int64_t kNextFrame = -1;

    // Room for a script's taps and drags queued ahead, so queuing one mid-level takes no heap.
    ScriptedInput() { queue_.reserve(64); }

    void touchDown(int finger, glm::vec2 position, std::int64_t frame = kNextFrame);
    void touchMove(int finger, glm::vec2 position, std::int64_t frame = kNextFrame);
    void touchUp(int finger, glm::vec2 position, std::int64_t frame = kNextFrame);
    void touchCancel(int finger, std::int64_t frame = kNextFrame);

    void mouseMove(glm::vec2 position, std::int64_t frame = kNextFrame);
    void mouseDown(int button, glm::vec2 position, std::int64_t frame = kNextFrame);
    void mouseUp(int button, glm::vec2 position, std::int64_t frame = kNextFrame);
    void wheel(float notches, std::int64_t frame = kNextFrame);

    void keyDown(Key key, std::int64_t frame = kNextFrame);
    void keyUp(Key key, std::int64_t frame = kNextFrame);
    /// Down in that frame, up in the one after.
    void pressKey(Key key, std::int64_t frame = kNextFrame);

    void setAcceleration(glm::vec3 g, std::int64_t frame = kNextFrame);
    void setStick(glm::vec2 value, std::int64_t frame = kNextFrame);

    /// Any event, for what the helpers above do not cover.
    void push(const InputEvent& event, std::int64_t frame = kNextFrame);

    /// Nothing left to deliver.
    bool done() const { return queue_.empty(); }

    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;

  private:
    struct Entry {
        InputEvent event;
        std::int64_t frame = 0; // absolute frame, or polls still to wait when relative
        bool relative = false;
    };
    void add(const InputEvent& event, std::int64_t frame, std::int64_t later = 0);

    std::vector<Entry> queue_; // in the order queued; delivery keeps it
};

} // namespace hp
