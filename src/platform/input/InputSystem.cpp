/*
 * Turns raw events from the registered sources into the per-frame state that game code reads.
 * pollInput() first clears last frame's edges and movement, then gathers events and applies them
 * in order, holding some back for the next frame so that no press or release is lost. Mouse button
 * 0 also acts as a finger, and the first real finger also moves the pointer, so the two paths meet
 * in the finger methods and must not count a movement twice.
 */
#include "platform/input/InputSystem.h"

#include "platform/runtime/Log.h"

#include <algorithm>

namespace hp {

namespace {
bool isGone(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
} // namespace

InputSystem::InputSystem() {
    axes_.reserve(32);
    slot("Vertical");
    slot("Horizontal");
    // These addresses are kept and written on each poll, so axes_ must not move its elements when
    // names are added.
    mouseX_ = &slot("Mouse X");
    mouseY_ = &slot("Mouse Y");
    wheelAxis_ = &slot("Mouse ScrollWheel");
    events_.reserve(64);
    carried_.reserve(64);
    blocked_.reserve(16);
    touches_.reserve(10);
}

// Only the address is stored: a source must be removed before it is destroyed.
void InputSystem::addSource(InputSource& source) {
    sources_.push_back(&source);
}

void InputSystem::removeSource(InputSource& source) {
    std::erase(sources_, &source);
}

float& InputSystem::slot(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.0f).first;
    return it->second;
}

float InputSystem::axis(std::string_view name) {
    auto it = axes_.find(name);
    if (it != axes_.end()) return it->second;
    log().warn("Input: no axis named \"{}\"; it reads 0", name);
    // Creating the axis here makes the warning appear once per name, since the next read finds it.
    return slot(name);
}

// A value set for one of the mouse axes lasts only until the next pollInput(), which overwrites
// it.
void InputSystem::setAxis(std::string_view name, float value) {
    slot(name) = value;
}

const Touch& InputSystem::touch(int index) const {
    if (index >= 0 && index < touchCount()) return touches_[static_cast<std::size_t>(index)];
    static bool warned = false;
    if (!warned) {
        warned = true;
        log().warn("Input: touch {} asked for with {} touches down", index, touchCount());
    }
    // Callers get a reference even for a bad index, to a cancelled touch whose id matches no real
    // finger.
    static const Touch none{-1, {0.0f, 0.0f}, {0.0f, 0.0f}, TouchPhase::Canceled};
    return none;
}

void InputSystem::pollInput() {
    beginFrame();

    Engine* engine = Engine::currentOrNull();
    const std::int64_t frame = engine ? engine->time().frameCount : 0;
    events_.swap(carried_); // held-back events go first, in their order
    carried_.clear();
    // Events before this index were held back and went through the tap when they first arrived, so
    // the tap sees each event once.
    const std::size_t fresh = events_.size();
    for (InputSource* s : sources_)
        s->poll(frame, events_);
    if (tap_)
        for (std::size_t i = fresh; i < events_.size(); ++i) tap_(events_[i]);

    // A press and release inside one frame would hide one of the two edges: the release waits
    // for the next frame, and so does everything after it on the same key, button or finger.
    blocked_.clear();
    // Down, up and down of one key in a single poll spread over three frames. The first down
    // applies now, the up is carried and blocks the key's channel, and the second down follows it.
    // Next frame the up applies and the down waits once more. Other channels carry on meanwhile.
    for (const InputEvent& e : events_) {
        const int ch = channel(e);
        const bool held = ch >= 0 && std::find(blocked_.begin(), blocked_.end(), ch) != blocked_.end();
        // Tested before apply(), against the edges that earlier events of this frame have already
        // set.
        if (held || undoesEdge(e)) {
            carried_.push_back(e);
            if (!held) blocked_.push_back(ch);
            continue;
        }
        apply(e);
    }
    events_.clear();

    *mouseX_ = pointerDelta_.x * pointerAxisPerPixel;
    *mouseY_ = pointerDelta_.y * pointerAxisPerPixel;
    *wheelAxis_ = wheelNotches_ * wheelAxisPerNotch;
}

// Clears what belongs to one frame only. Held buttons and keys, the pointer position, acceleration
// and stick stay until an event changes them. A finished touch is dropped here, so game code has
// had a full frame to see its last phase.
void InputSystem::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return isGone(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    pointerDelta_ = {0.0f, 0.0f};
    wheelNotches_ = 0.0f;
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
}

// Numbers the things whose events must stay in order: the right button is 1 and finger 3 is 1003.
// Button numbers must stay below 100 and key values below 900, or unrelated events would share a
// channel and hold each other up.
int InputSystem::channel(const InputEvent& e) {
    using K = InputEvent::Kind;
    constexpr int kMouse = 0, kKeys = 100, kFingers = 1000; // button 0 and the mouse finger share one
    switch (e.kind) {
    case K::PointerMove:
        // A move waits behind a held-back release of button 0; otherwise it would drag the mouse
        // finger before that release is applied.
        return kMouse;
    case K::MouseDown:
    case K::MouseUp:
        return kMouse + e.button;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel:
        return e.finger == kMouseFinger ? kMouse : kFingers + e.finger;
    case K::KeyDown:
    case K::KeyUp:
        return kKeys + static_cast<int>(e.key);
    default:
        return -1; // wheel, acceleration, stick: no edges to keep apart
    }
}

// True when the event would reverse an edge already recorded this frame. Touches have no separate
// edge flags, so their phase stands in: Began for down, Ended or Canceled for up.
bool InputSystem::undoesEdge(const InputEvent& e) const {
    using K = InputEvent::Kind;
    auto touchIs = [&](int finger, auto pred) {
        for (const Touch& t : touches_)
            if (t.fingerId == finger && pred(t.phase)) return true;
        return false;
    };
    auto began = [](TouchPhase p) { return p == TouchPhase::Began; };
    switch (e.kind) {
    case K::KeyDown:
        return keyUp_[index(e.key)];
    case K::KeyUp:
        return keyDown_[index(e.key)];
    case K::MouseDown:
        // The range test comes first because it guards the array index.
        return inRange(e.button) && (buttonUp_[e.button] || (e.button == 0 && touchIs(kMouseFinger, isGone)));
    case K::MouseUp:
        return inRange(e.button) &&
               (buttonDown_[e.button] || (e.button == 0 && touchIs(kMouseFinger, began)));
    case K::TouchDown:
        return touchIs(e.finger, isGone);
    case K::TouchUp:
    case K::TouchCancel:
        return touchIs(e.finger, began);
    default:
        return false;
    }
}

void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    auto movePointer = [&](glm::vec2 p) {
        // Moves within a frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
        pointerDelta_ += p - mousePosition_;
        mousePosition_ = p;
    };
    switch (e.kind) {
    case K::PointerMove:
        movePointer(e.position);
        if (buttonHeld_[0]) fingerMove(kMouseFinger, e.position);
        break;
    case K::MouseDown:
        // A second down without a release is ignored, so it makes no new edge; likewise a release
        // without a press below.
        if (!inRange(e.button) || buttonHeld_[e.button]) break;
        movePointer(e.position);
        buttonHeld_[e.button] = buttonDown_[e.button] = true;
        if (e.button == 0) fingerDown(kMouseFinger, e.position);
        break;
    case K::MouseUp:
        if (!inRange(e.button) || !buttonHeld_[e.button]) break;
        movePointer(e.position);
        buttonHeld_[e.button] = false;
        buttonUp_[e.button] = true;
        if (e.button == 0) fingerUp(kMouseFinger, e.position, TouchPhase::Ended);
        break;
    case K::Wheel:
        wheelNotches_ += e.value;
        break;
    case K::TouchDown:
        fingerDown(e.finger, e.position);
        break;
    case K::TouchMove:
        fingerMove(e.finger, e.position);
        break;
    case K::TouchUp:
        fingerUp(e.finger, e.position, TouchPhase::Ended);
        break;
    case K::TouchCancel:
        // A cancel uses the touch's last position, so it adds no movement.
        if (Touch* t = findTouch(e.finger)) fingerUp(e.finger, t->position, TouchPhase::Canceled);
        break;
    case K::KeyDown:
        // Key repeat from the system arrives as further downs and must not count as new presses.
        if (!keyHeld_[index(e.key)]) keyHeld_[index(e.key)] = keyDown_[index(e.key)] = true;
        break;
    case K::KeyUp:
        if (keyHeld_[index(e.key)]) {
            keyHeld_[index(e.key)] = false;
            keyUp_[index(e.key)] = true;
        }
        break;
    case K::Acceleration:
        acceleration_ = e.vector;
        break;
    case K::Stick:
        stick_ = {e.vector.x, e.vector.y};
        break;
    }
}

// Skips finished touches, which stay in the list until the next frame but must take no more
// events.
Touch* InputSystem::findTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger && !isGone(t.phase)) return &t;
    return nullptr;
}

void InputSystem::fingerDown(int finger, glm::vec2 position) {
    if (findTouch(finger)) return fingerMove(finger, position); // a repeated down is a move
    touches_.push_back({finger, position, {0.0f, 0.0f}, TouchPhase::Began});
    // The mouse finger is left out because apply() has already moved the pointer for it.
    if (touches_.size() == 1 && finger != kMouseFinger) {
        pointerDelta_ += position - mousePosition_;
        mousePosition_ = position;
    }
}

void InputSystem::fingerMove(int finger, glm::vec2 position) {
    Touch* t = findTouch(finger);
    if (!t) return;
    const glm::vec2 d = position - t->position;
    // Without this a move to the same spot would turn a resting touch into a Moved one.
    if (d == glm::vec2(0.0f)) return;
    t->position = position;
    if (t->phase != TouchPhase::Began) { // a touch that begins this frame reports no movement
        t->deltaPosition += d;
        t->phase = TouchPhase::Moved;
    }
    // On a touch screen the pointer is the first finger.
    if (t == &touches_.front() && finger != kMouseFinger) {
        pointerDelta_ += d;
        mousePosition_ = position;
    }
}

void InputSystem::fingerUp(int finger, glm::vec2 position, TouchPhase phase) {
    Touch* t = findTouch(finger);
    if (!t) return;
    // The last stretch of movement goes in before the phase changes, because findTouch() no longer
    // returns the touch once it is finished. The pointer stays good, as fingerMove() adds and
    // removes nothing.
    fingerMove(finger, position);
    t->phase = phase;
}

} // namespace hp
