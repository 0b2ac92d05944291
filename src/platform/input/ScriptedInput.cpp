/*
 * Queues input events with the frame they are due in and hands them over when polled. The helpers
 * build an event and pass it to add(), which stores it with an absolute frame or with a count of
 * polls still to wait. poll() copies out what is due, drops it from the queue and counts the
 * waiting entries down by one, so it has to run once per frame for those counts to mean frames.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace hp {

namespace {
using K = InputEvent::Kind;

InputEvent at(K kind, glm::vec2 position, int finger = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.finger = finger;
    return e;
}
InputEvent keyed(K kind, Key key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}
} // namespace

// The extra delay works for both kinds of time: with kNextFrame and later 1 the event waits one
// poll, with frame 10 and later 1 it is due at frame 11.
void ScriptedInput::add(const InputEvent& event, std::int64_t frame, std::int64_t later) {
    if (frame == kNextFrame)
        queue_.push_back({event, later, true});
    else
        queue_.push_back({event, frame + later, false});
}

void ScriptedInput::push(const InputEvent& event, std::int64_t frame) {
    add(event, frame);
}

void ScriptedInput::touchDown(int finger, glm::vec2 p, std::int64_t frame) {
    add(at(K::TouchDown, p, finger), frame);
}
void ScriptedInput::touchMove(int finger, glm::vec2 p, std::int64_t frame) {
    add(at(K::TouchMove, p, finger), frame);
}
void ScriptedInput::touchUp(int finger, glm::vec2 p, std::int64_t frame) {
    add(at(K::TouchUp, p, finger), frame);
}
void ScriptedInput::touchCancel(int finger, std::int64_t frame) {
    add(at(K::TouchCancel, {}, finger), frame);
}

void ScriptedInput::mouseMove(glm::vec2 p, std::int64_t frame) {
    add(at(K::PointerMove, p), frame);
}

void ScriptedInput::mouseDown(int button, glm::vec2 p, std::int64_t frame) {
    InputEvent e = at(K::MouseDown, p);
    e.button = button;
    add(e, frame);
}

void ScriptedInput::mouseUp(int button, glm::vec2 p, std::int64_t frame) {
    InputEvent e = at(K::MouseUp, p);
    e.button = button;
    add(e, frame);
}

void ScriptedInput::wheel(float notches, std::int64_t frame) {
    InputEvent e;
    e.kind = K::Wheel;
    e.value = notches;
    add(e, frame);
}

void ScriptedInput::keyDown(Key key, std::int64_t frame) {
    add(keyed(K::KeyDown, key), frame);
}
void ScriptedInput::keyUp(Key key, std::int64_t frame) {
    add(keyed(K::KeyUp, key), frame);
}

void ScriptedInput::pressKey(Key key, std::int64_t frame) {
    add(keyed(K::KeyDown, key), frame);
    add(keyed(K::KeyUp, key), frame, 1);
}

void ScriptedInput::setAcceleration(glm::vec3 g, std::int64_t frame) {
    InputEvent e;
    e.kind = K::Acceleration;
    e.vector = g;
    add(e, frame);
}

void ScriptedInput::setStick(glm::vec2 value, std::int64_t frame) {
    InputEvent e;
    e.kind = K::Stick;
    e.vector = {value.x, value.y, 0.0f};
    add(e, frame);
}

void ScriptedInput::poll(std::int64_t frame, std::vector<InputEvent>& out) {
    for (const Entry& q : queue_)
        if (q.relative ? q.frame <= 0 : q.frame <= frame) out.push_back(q.event);
    // This test must match the one above, or an event would be lost or delivered twice.
    std::erase_if(queue_, [&](const Entry& q) { return q.relative ? q.frame <= 0 : q.frame <= frame; });
    // Counting down after delivery keeps the release of pressKey() one poll behind its press: it
    // waits at 1, drops to 0 here and goes out next time.
    for (Entry& q : queue_)
        if (q.relative) --q.frame;
}

} // namespace hp
