#pragma once
// Input from the browser page: real multi-touch on the canvas (each finger its own id, as on a
// phone), the mouse as finger 0 on a desktop browser, the keyboard (Esc is the back key; the
// browser's back button presses it too, see web/pre.js), and tilt through devicemotion.
// Events arrive between frames through emscripten/html5.h callbacks and are handed over in order
// at the start of the next frame.
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hp {

class WebTouchInput : public InputSource {
  public:
    /// Listens on the canvas matching `selector` (touch, mouse) and on the window (keys, motion).
    explicit WebTouchInput(std::string selector = "#canvas");
    ~WebTouchInput() override;
    WebTouchInput(const WebTouchInput&) = delete;
    WebTouchInput& operator=(const WebTouchInput&) = delete;

    /// The canvas's size in CSS pixels (what the browser gives positions in) and its drawing
    /// buffer in pixels (what the game works in).
    void setCanvasSize(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight);

    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;

    /// Each callback's work, public for the C callbacks: `id` is the browser's touch identifier.
    void touch(InputEvent::Kind kind, long id, float cssX, float cssY);
    void mouse(InputEvent::Kind kind, int button, float cssX, float cssY);
    void key(Key key, bool down);
    void acceleration(float x, float y, float z);
    /// The page lost focus or was hidden: fingers and keys let go elsewhere never come back.
    void releaseAll();

  private:
    glm::vec2 toScreen(float cssX, float cssY) const;
    int fingerFor(long id, bool create);

    std::string selector_;
    std::vector<InputEvent> queue_;
    std::vector<std::pair<long, int>> fingers_; // browser touch id -> our finger id
    std::vector<Key> held_;
    bool mouseDown_ = false;
    float cssWidth_ = 1.0f, cssHeight_ = 1.0f, pixelWidth_ = 1.0f, pixelHeight_ = 1.0f;
};

} // namespace hp
