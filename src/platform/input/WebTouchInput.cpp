/*
 * Collects touch, mouse, keyboard and motion input from the browser through Emscripten's HTML5
 * callbacks and queues it until the next poll. The free callbacks unpack the browser's structures
 * and call the object passed as user data, whose methods convert positions, assign finger ids,
 * filter repeated key states and queue events. A callback's return value tells the browser whether
 * the input was consumed. When the page loses focus or is hidden, releaseAll() ends the keys,
 * touches and mouse press still held.
 */
#include "platform/input/WebTouchInput.h"

#include <algorithm>
#include <cstring>
#include <emscripten/html5.h>

namespace hp {

namespace {
using K = InputEvent::Kind;

struct CodeKey {
    const char* code; ///< KeyboardEvent.code: the key's place, whatever the layout
    Key key;
};
constexpr CodeKey kKeys[] = {
    {"Escape", Key::Escape},    {"BrowserBack", Key::Escape}, {"KeyW", Key::W},
    {"KeyA", Key::A},           {"KeyS", Key::S},             {"KeyD", Key::D},
    {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},     {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right}, {"Space", Key::Space},        {"Enter", Key::Return},
    {"NumpadEnter", Key::Return}, {"F12", Key::F12},
};

Key keyOf(const char* code) {
    for (const CodeKey& k : kKeys)
        if (std::strcmp(k.code, code) == 0) return k.key;
    return Key::Unknown;
}

constexpr float kStandardGravity = 9.80665f;

WebTouchInput& self(void* user) {
    return *static_cast<WebTouchInput*>(user);
}

// One browser event can list several fingers, including some that did not change; only the changed
// ones are passed on, each as its own event.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const K kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? K::TouchDown
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? K::TouchMove
                   : type == EMSCRIPTEN_EVENT_TOUCHEND  ? K::TouchUp
                                                        : K::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        self(user).touch(kind, t.identifier, static_cast<float>(t.targetX), static_cast<float>(t.targetY));
    }
    return EM_TRUE; // no page scrolling or zooming, and no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    const K kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? K::MouseDown
                   : type == EMSCRIPTEN_EVENT_MOUSEUP ? K::MouseUp
                                                      : K::PointerMove;
    // The browser numbers buttons left, middle, right; the game left, right, middle.
    static constexpr int kButtons[] = {0, 2, 1};
    // This check also guards the table index below. Further buttons are left to the browser.
    if (e->button > 2) return EM_FALSE;
    self(user).mouse(kind, kButtons[e->button], static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    // Presses and releases are consumed; moves stay available to the rest of the page.
    return kind != K::PointerMove;
}

// Keys not in the table stay with the browser. Repeats of known keys are not passed on but are
// still consumed, so holding an arrow key does not scroll the page.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const Key key = keyOf(e->code);
    if (key == Key::Unknown) return EM_FALSE;
    if (!e->repeat) self(user).key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    // A device may report motion without gravity, and that reading could not show how the device
    // is tilted.
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
        return EM_FALSE;
    self(user).acceleration(static_cast<float>(e->accelerationIncludingGravityX),
                            static_cast<float>(e->accelerationIncludingGravityY),
                            static_cast<float>(e->accelerationIncludingGravityZ));
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    self(user).releaseAll();
    return EM_FALSE;
}

EM_BOOL onHidden(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (e->hidden) self(user).releaseAll();
    return EM_FALSE;
}
} // namespace

// Each callback gets this object's address, so the object must stay in place while they are
// registered. Touches and mouse presses must start on the canvas; releases, moves and keys are
// heard on the window.
WebTouchInput::WebTouchInput(std::string selector) : selector_(std::move(selector)) {
    queue_.reserve(64);
    const char* canvas = selector_.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_devicemotion_callback(this, EM_TRUE, onMotion);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onHidden);
}

// The listeners hold a raw pointer to this object and must not outlive it. The call clears every
// listener set through the HTML5 API, not just those set here.
WebTouchInput::~WebTouchInput() {
    emscripten_html5_remove_all_event_listeners();
}

// All sizes are kept at 1 or more, because toScreen() divides by the CSS size.
void WebTouchInput::setCanvasSize(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight) {
    cssWidth_ = std::max(1.0f, cssWidth);
    cssHeight_ = std::max(1.0f, cssHeight);
    pixelWidth_ = static_cast<float>(std::max(1, pixelWidth));
    pixelHeight_ = static_cast<float>(std::max(1, pixelHeight));
}

// CSS units become pixels and y is flipped to point up. With a 400 x 300 canvas of 800 x 600
// pixels, (10, 20) becomes (20, 600 - 1 - 40) = (20, 559).
glm::vec2 WebTouchInput::toScreen(float cssX, float cssY) const {
    const float sx = pixelWidth_ / cssWidth_, sy = pixelHeight_ / cssHeight_;
    return {cssX * sx, pixelHeight_ - 1.0f - cssY * sy};
}

// Browser identifiers can be any number, so each finger gets a small id for as long as it is down.
// If fingers 1 and 2 are down and 1 lifts, the next new finger becomes 1.
int WebTouchInput::fingerFor(long id, bool create) {
    for (const auto& [browser, ours] : fingers_)
        if (browser == id) return ours;
    if (!create) return -1;
    // Real fingers take the lowest free id above the mouse's finger 0.
    int ours = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [ours](const auto& f) { return f.second == ours; }))
        ++ours;
    fingers_.emplace_back(id, ours);
    return ours;
}

void WebTouchInput::touch(InputEvent::Kind kind, long id, float cssX, float cssY) {
    InputEvent e;
    e.kind = kind;
    e.finger = fingerFor(id, kind == K::TouchDown);
    // A move or an end for a finger not in the list, such as one releaseAll() has cancelled, is
    // dropped.
    if (e.finger < 0) return;
    e.position = toScreen(cssX, cssY);
    // The id is freed once the event holds its own copy, so the next finger down can take it.
    if (kind == K::TouchUp || kind == K::TouchCancel)
        std::erase_if(fingers_, [&](const auto& f) { return f.second == e.finger; });
    queue_.push_back(e);
}

void WebTouchInput::mouse(InputEvent::Kind kind, int button, float cssX, float cssY) {
    // Button-up and moves are heard on the whole window so a drag that leaves the canvas ends.
    if (kind == K::MouseDown) mouseDown_ = true;
    else if (kind == K::MouseUp) {
        // A release whose press began elsewhere on the page, or was already ended by releaseAll(),
        // is not ours.
        if (!mouseDown_) return;
        mouseDown_ = false;
    }
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.position = toScreen(cssX, cssY);
    queue_.push_back(e);
}

// Queues an event only when the key's state changes. A key-up that arrives after releaseAll()
// finds the key no longer held and does nothing.
void WebTouchInput::key(Key key, bool down) {
    const bool held = std::find(held_.begin(), held_.end(), key) != held_.end();
    if (held == down) return;
    if (down) held_.push_back(key);
    else std::erase(held_, key);
    InputEvent e;
    e.kind = down ? K::KeyDown : K::KeyUp;
    e.key = key;
    queue_.push_back(e);
}

void WebTouchInput::acceleration(float x, float y, float z) {
    // The browser reports m/s² with gravity pointing away from the earth; the game reads g with
    // gravity pointing down (a phone lying face up reads z = -1).
    InputEvent e;
    e.kind = K::Acceleration;
    // Lying face up, the browser's z of about +9.81 becomes -1.
    e.vector = glm::vec3(x, y, z) * (-1.0f / kStandardGravity);
    queue_.push_back(e);
}

void WebTouchInput::releaseAll() {
    // Loops over a copy because key() erases from held_ as it goes.
    for (const Key k : std::vector<Key>(held_))
        key(k, false);
    for (const auto& f : fingers_) {
        InputEvent e;
        e.kind = K::TouchCancel;
        e.finger = f.second;
        queue_.push_back(e);
    }
    fingers_.clear();
    // Clearing the flag makes mouse() drop the real release if it still comes, so the press does
    // not end twice.
    if (mouseDown_) {
        mouseDown_ = false;
        InputEvent e;
        e.kind = K::MouseUp;
        queue_.push_back(e);
    }
}

// Empties the queue in arrival order; the frame number plays no part.
void WebTouchInput::poll(std::int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

} // namespace hp
