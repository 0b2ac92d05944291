/*
 * Turns SDL events into the game's own input events and queues them until the next poll.
 * handleEvent() translates one event at a time: pointer, wheel, finger and acceleration events go
 * straight to the queue, while keys, pad buttons and stick directions pass through hold(), which
 * merges them into one state per key. Positions depend on the sizes given to setWindowSize(), and
 * acceleration arrives only once openDevices() has opened a sensor. Losing focus or the last
 * gamepad queues releases for what was held, so that no key stays stuck.
 */
#include "platform/input/SdlInput.h"

#include "platform/runtime/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace hp {

namespace {
using K = InputEvent::Kind;

struct ScancodeKey {
    SDL_Scancode code;
    Key key;
};
// Scancodes, so W/A/S/D keep their place on any keyboard layout.
constexpr ScancodeKey kKeyboard[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_H, Key::Horn},
    {SDL_SCANCODE_C, Key::Camera},
    {SDL_SCANCODE_P, Key::Pause},
    {SDL_SCANCODE_PAUSE, Key::Pause},
};

struct PadKey {
    SDL_GameControllerButton button;
    Key key;
};
constexpr PadKey kPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_A, Key::Return},       {SDL_CONTROLLER_BUTTON_B, Key::Escape},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},    {SDL_CONTROLLER_BUTTON_START, Key::Pause},
    {SDL_CONTROLLER_BUTTON_Y, Key::Horn},         {SDL_CONTROLLER_BUTTON_X, Key::Camera},
};

// The stick presses a direction past kPress and lets go under kRelease, so a resting stick
// near the threshold does not chatter.
constexpr float kPress = 0.5f;
// With these two limits a stick pushed to 0.55 presses, still holds at 0.4 and lets go at 0.29.
constexpr float kRelease = 0.3f;
// Values inside the dead zone read 0 and the rest pass unscaled, so the output jumps from 0 to
// about 0.15 at its edge.
constexpr float kStickDeadZone = 0.15f;

Key keyOf(SDL_Scancode code) {
    for (const ScancodeKey& k : kKeyboard)
        if (k.code == code) return k.key;
    return Key::Unknown;
}

// The argument type picks the table: a Uint8 is a gamepad button, an SDL_Scancode a keyboard key.
Key keyOf(Uint8 button) {
    for (const PadKey& k : kPad)
        if (k.button == button) return k.key;
    return Key::Unknown;
}

// SDL counts left, middle, right; the game counts left, right, middle. Other buttons give -1,
// which handleEvent() drops.
int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the lower end is clamped.
float stickValue(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}
} // namespace

// Owns the SDL handles and closes them when SdlInput goes. It is defined here so that the header
// needs no SDL types.
struct SdlInput::Devices {
    std::vector<SDL_GameController*> pads;
    SDL_Sensor* accelerometer = nullptr;

    bool ownsInit = false; // the game controller subsystem was started here

    // Takes a device index, which can shift as pads come and go; the check for a pad already open
    // therefore compares instance ids.
    void openPad(int index) {
        if (!SDL_IsGameController(index)) return;
        // A pad found at start-up also arrives as an "added" event: open it once.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        for (SDL_GameController* p : pads)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
            pads.push_back(pad);
            log().info("Input: gamepad '{}' connected",
                       SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        } else
            log().warn("Input: gamepad {} could not be opened: {}", index, SDL_GetError());
    }
    // Takes an instance id, not a device index, and returns true only if one of the open pads was
    // closed. The predicate closes the pad itself, just before its pointer leaves the list.
    bool closePad(SDL_JoystickID id) {
        return std::erase_if(pads, [id](SDL_GameController* p) {
                   if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != id) return false;
                   log().info("Input: gamepad disconnected");
                   SDL_GameControllerClose(p);
                   return true;
               }) > 0;
    }
    // Handles are closed before the subsystem they belong to is shut down, and that only if it was
    // started here.
    ~Devices() {
        for (SDL_GameController* p : pads)
            SDL_GameControllerClose(p);
        if (accelerometer) SDL_SensorClose(accelerometer);
        if (ownsInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

SdlInput::SdlInput() : devices_(std::make_unique<Devices>()) {
    queue_.reserve(64);
}

// Defaulted here because unique_ptr needs the complete Devices type to delete it.
SdlInput::~SdlInput() = default;

// Window sizes are kept at 1 or more because toScreen() divides by them. A pixel size of 0 or less
// falls back to the window size, which means a scale of 1.
void SdlInput::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
    pixelWidth_ = pixelWidth > 0 ? static_cast<float>(pixelWidth) : width_;
    pixelHeight_ = pixelHeight > 0 ? static_cast<float>(pixelHeight) : height_;
}

void SdlInput::openDevices() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            devices_->ownsInit = true;
        else
            log().warn("Input: no gamepads: {}", SDL_GetError());
    }
    // Asked again because the start above may have failed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            devices_->openPad(i);
    // The sensor subsystem is used only if it already runs. A sensor that fails to open leaves the
    // pointer null, so the search goes on to the next one.
    if (SDL_WasInit(SDL_INIT_SENSOR))
        for (int i = 0; i < SDL_NumSensors() && !devices_->accelerometer; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) devices_->accelerometer = SDL_SensorOpen(i);
}

// The scale turns window units into pixels, then y is flipped within rows 0 to height - 1. For an
// 800 x 600 window with 1600 x 1200 pixels, (100, 50) becomes (200, 1200 - 1 - 100) = (200, 1099).
glm::vec2 SdlInput::toScreen(float x, float y) const {
    const float sx = pixelWidth_ / width_, sy = pixelHeight_ / height_;
    return {x * sx, pixelHeight_ - 1.0f - y * sy};
}

// Each key has one bit per kind of holder, and an event is queued only when the first bit is set
// or the last one cleared. If the keyboard (1) and then the stick (4) hold Up, the mask goes 1, 5;
// letting go of the keyboard leaves 4 and queues nothing, and the KeyUp comes when the stick lets
// go too.
void SdlInput::hold(Key key, Holder who, bool down) {
    if (key == Key::Unknown) return;
    std::uint8_t& h = holders_[static_cast<std::size_t>(key)];
    const bool was = h != 0;
    h = down ? (h | who) : (h & ~who);
    if (was == (h != 0)) return; // another holder keeps it down, or nothing changed
    InputEvent e;
    e.kind = down ? K::KeyDown : K::KeyUp;
    e.key = key;
    queue_.push_back(e);
}

// Each direction is tested as a positive push, so x = -0.8 gives Left 0.8 and Right -0.8: Left is
// pressed, and Right is let go if the stick held it. The held state is read from the stick's own
// bit, so a key held by the keyboard does not disturb the thresholds.
void SdlInput::stickKeys(float x, float y) {
    auto edge = [&](Key key, float v) {
        const bool held = holders_[static_cast<std::size_t>(key)] & kStick;
        if (!held && v > kPress)
            hold(key, kStick, true);
        else if (held && v < kRelease)
            hold(key, kStick, false);
    };
    edge(Key::Right, x);
    edge(Key::Left, -x);
    edge(Key::Up, y);
    edge(Key::Down, -y);
}

// Maps an SDL finger to a small id that stays the same while the finger is down. Without create,
// an unknown finger gives -1.
int SdlInput::fingerFor(std::int64_t sdlFinger, bool create) {
    for (const auto& [sdl, ours] : fingers_)
        if (sdl == sdlFinger) return ours;
    if (!create) return -1;
    // Real fingers take the lowest free id above the mouse's finger 0.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

// Clears the pad and stick bits together: a key also held by the keyboard goes from 5 to 1 and
// queues no KeyUp. The stick is centred as well, since no further axis event will come to do it.
void SdlInput::releasePad() {
    for (std::size_t i = 0; i < holders_.size(); ++i)
        if (holders_[i] & (kPad | kStick))
            hold(static_cast<Key>(i), static_cast<Holder>(kPad | kStick), false);
    if (stick_ != glm::vec2(0.0f)) {
        stick_ = glm::vec2(0.0f);
        InputEvent e;
        e.kind = K::Stick;
        queue_.push_back(e);
    }
}

void SdlInput::releaseAll() {
    for (std::size_t i = 0; i < holders_.size(); ++i)
        if (holders_[i]) hold(static_cast<Key>(i), static_cast<Holder>(kKeyboard | kPad | kStick), false);
    // With the list emptied below, later moves or lifts of these fingers find no id and are
    // dropped, so a cancelled touch gets no second ending.
    for (const auto& f : fingers_) {
        InputEvent e;
        e.kind = K::TouchCancel;
        e.finger = f.second;
        queue_.push_back(e);
    }
    fingers_.clear();
}

// Cases that break leave a filled event for the push at the end; cases that return have queued
// their own events or dropped the input. Dropped input still returns true, because the event was
// an input event.
bool SdlInput::handleEvent(const void* sdlEvent) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    InputEvent e;
    switch (ev.type) {
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return true; // the finger events carry it
        e.kind = K::PointerMove;
        e.position = toScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
        e.button = mouseButton(ev.button.button);
        if (e.button < 0) return true;
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
        e.position = toScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        break;
    case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
        e.kind = K::Wheel;
        // A flipped wheel reports its values with the opposite sign; negating them gives the same
        // sense for both settings.
        e.value = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a finger going down may create an id.
        e.finger = fingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (e.finger < 0) return true;
        e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown
                 : ev.type == SDL_FINGERUP ? K::TouchUp
                                           : K::TouchMove;
        // SDL gives finger positions as fractions of the window, so they are first scaled to
        // window units, as toScreen() expects.
        e.position = toScreen(ev.tfinger.x * width_, ev.tfinger.y * height_);
        if (ev.type == SDL_FINGERUP)
            std::erase_if(fingers_, [&](const auto& f) { return f.second == e.finger; });
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A repeat must not press a key again after releaseAll() has let it go.
        if (ev.key.repeat) return true;
        hold(keyOf(ev.key.keysym.scancode), kKeyboard, ev.type == SDL_KEYDOWN);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        hold(keyOf(ev.cbutton.button), kPad, ev.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // An axis event carries one axis only; stick_ remembers the other, so the queued event has
        // both.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick_.x = stickValue(ev.caxis.value);
        else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick_.y = -stickValue(ev.caxis.value); // SDL: down is +
        else
            return true;
        e.kind = K::Stick;
        e.vector = {stick_.x, stick_.y, 0.0f};
        queue_.push_back(e);
        stickKeys(stick_.x, stick_.y);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL gives a device index; for the removal below it gives an instance id.
        devices_->openPad(ev.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // What the pad held lets go with it; the keyboard keeps its keys.
        if (devices_->closePad(ev.cdevice.which) && devices_->pads.empty()) releasePad();
        return true;
    case SDL_SENSORUPDATE: {
        if (!devices_->accelerometer || SDL_SensorGetInstanceID(devices_->accelerometer) != ev.sensor.which)
            return true;
        // SDL reports m/s² with gravity pointing away from the earth; the game reads g with
        // gravity pointing down (a phone lying face up reads z = -1).
        e.kind = K::Acceleration;
        e.vector = glm::vec3(ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]) *
                   (-1.0f / SDL_STANDARD_GRAVITY);
        break;
    }
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            releaseAll(); // keys let go elsewhere never come back
        else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The event brings only the new window size, so the present pixel scale is read before
            // setWindowSize() overwrites it. At a scale of 2, a new width of 1000 gives 2000
            // pixels.
            const float sx = pixelWidth_ / width_, sy = pixelHeight_ / height_;
            setWindowSize(ev.window.data1, ev.window.data2,
                          static_cast<int>(std::lround(ev.window.data1 * sx)),
                          static_cast<int>(std::lround(ev.window.data2 * sy)));
        } else
            return false;
        return true;
    default:
        return false;
    }
    queue_.push_back(e);
    return true;
}

// Hands over events in the order they arrived, whatever the frame number; clearing the queue keeps
// its memory for reuse.
void SdlInput::poll(std::int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

} // namespace hp
