#pragma once
// This frame's input: virtual axes, touches, pointer, mouse buttons, keys, acceleration.
// Polled at step 1 of Engine::frame(); every edge (key or button down/up, touch began/ended)
// holds for that one frame. Game code reads it through the Input facade.
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Subsystem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace hp {

class InputSystem : public Subsystem {
  public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMouseFinger = 0; ///< the finger id the mouse's left button plays

    // Settings.
    float pointerAxisPerPixel = 0.1f; ///< "Mouse X"/"Mouse Y" per pixel of pointer movement
    float wheelAxisPerNotch = 0.1f;   ///< "Mouse ScrollWheel" per wheel notch

    /// "Vertical" and "Horizontal" exist from the start at 0, as do the pointer axes.
    InputSystem();

    /// Sources are polled in the order added; they must outlive their registration.
    void addSource(InputSource& source);
    void removeSource(InputSource& source);

    /// A named axis. An unknown name logs once and then reads 0 (it is created then, so later
    /// reads cost one hash look-up and no allocation).
    float axis(std::string_view name);
    /// Controls (the throttle lever, the joystick) write virtual axes; the value stays until
    /// written again. Writing a pointer axis lasts only until the next poll.
    void setAxis(std::string_view name, float value);

    /// Fingers down this frame (including those that ended this frame), oldest first.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Out of range logs once and gives a cancelled touch at the origin.
    const Touch& touch(int index) const;

    /// Pointer in screen pixels, origin bottom left, y up (the first finger moves it too).
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool mouseButton(int button) const { return inRange(button) && buttonHeld_[button]; }
    bool mouseButtonDown(int button) const { return inRange(button) && buttonDown_[button]; }
    bool mouseButtonUp(int button) const { return inRange(button) && buttonUp_[button]; }

    bool key(Key k) const { return keyHeld_[index(k)]; }
    bool keyDown(Key k) const { return keyDown_[index(k)]; }
    bool keyUp(Key k) const { return keyUp_[index(k)]; }

    /// Device acceleration in g, device axes; a device lying face up reads (0, 0, -1).
    glm::vec3 acceleration() const { return acceleration_; }
    /// Gamepad left stick, -1 .. 1 per axis, y up.
    glm::vec2 stick() const { return stick_; }

    void pollInput() override;
    int order() const override { return -100; }

    /// Sees every event the sources give, as they give it (a run's keeper logs them); empty: none.
    void setEventTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }

  private:
    static bool inRange(int button) { return button >= 0 && button < kMouseButtons; }
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }

    void beginFrame();
    static int channel(const InputEvent& e);    // events on one channel keep their order
    bool undoesEdge(const InputEvent& e) const; // would cancel an edge raised this frame
    void apply(const InputEvent& e);
    Touch* findTouch(int finger);
    void fingerDown(int finger, glm::vec2 position);
    void fingerMove(int finger, glm::vec2 position);
    void fingerUp(int finger, glm::vec2 position, TouchPhase phase);
    float& slot(std::string_view name);

    std::vector<InputSource*> sources_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> carried_; // events held back for the next frame
    std::vector<int> blocked_;        // channels with an event held back this frame
    std::function<void(const InputEvent&)> tap_;

    StringMap<float> axes_;
    float* mouseX_ = nullptr;
    float* mouseY_ = nullptr;
    float* wheelAxis_ = nullptr;

    std::vector<Touch> touches_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 pointerDelta_{0.0f};
    float wheelNotches_ = 0.0f;
    std::array<bool, kMouseButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
    std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    glm::vec2 stick_{0.0f};
};

} // namespace hp
