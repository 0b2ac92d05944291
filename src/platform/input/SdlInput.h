#pragma once
// Input from SDL events. The window layer owns SDL and the event loop: it hands each event to
// handleEvent() and tells the window size; this class creates no window. Desktop controls stand
// in for touch: the left mouse button is one finger, Esc (and a device back key) is the back key,
// a gamepad's pad and left stick press the arrow keys, A presses Return, B/Back press Esc,
// Y/X/Start press the horn, camera and pause keys (as H, C and P do).
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hp {

class SdlInput : public InputSource {
  public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Window size in SDL's window units and in drawable pixels (they differ on high-density
    /// screens); positions are reported in pixels with y flipped to point up.
    void setWindowSize(int width, int height, int pixelWidth = 0, int pixelHeight = 0);

    /// Takes a `const SDL_Event*`. Returns false for events that are not input.
    bool handleEvent(const void* sdlEvent);

    /// Opens connected gamepads (starting SDL's game controller subsystem if need be) and the
    /// first accelerometer (when the sensor subsystem runs); gamepads plugged in later are
    /// opened as they arrive and closed as they leave.
    void openDevices();

    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;

  private:
    struct Devices;
    enum Holder : std::uint8_t { kKeyboard = 1, kPad = 2, kStick = 4 };

    glm::vec2 toScreen(float x, float y) const; // window units, y down -> pixels, y up
    void hold(Key key, Holder who, bool down);
    void stickKeys(float x, float y);
    int fingerFor(std::int64_t sdlFinger, bool create);
    void releaseAll();
    void releasePad(); // the last pad went away

    std::vector<InputEvent> queue_;
    std::unique_ptr<Devices> devices_;
    float width_ = 1.0f, height_ = 1.0f, pixelWidth_ = 1.0f, pixelHeight_ = 1.0f;
    std::array<std::uint8_t, kKeyCount> holders_{}; // who holds each key down
    glm::vec2 stick_{0.0f};
    std::vector<std::pair<std::int64_t, int>> fingers_; // SDL finger -> our finger id
};

} // namespace hp
