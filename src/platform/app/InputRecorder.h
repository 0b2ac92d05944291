#pragma once
// Writes a run's input as an input script (see InputScript.h) that replays it exactly: every
// event the recorded sources give the input system, each frame's real length and the screen's
// size, with enough digits to read back to the same bits. The lever and wheel positions and the
// taps go in beside them as comments, so a reader sees what the player did.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Subsystem.h"

namespace hp {

class Engine;
class GameObject;
class InputSource;
class InputSystem;
class UiSystem;
struct InputEvent;

class InputRecorder : public Subsystem {
public:
    /// Joins the engine until destroyed and records `sources` (each is taken off `input` and
    /// put back behind the recorder, in the order given: give them in the order they were
    /// added). Record from the first frame for the replay to match. `ok()` is false when the
    /// file cannot be written.
    InputRecorder(Engine& engine, InputSystem& input, UiSystem& ui, const std::string& file,
                  const std::vector<InputSource*>& sources);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return static_cast<bool>(out_); }

    void afterUpdate(float dt) override;
    void render() override;
    int order() const override { return 250; } // after the renderer has sized the screen

private:
    class Tap;
    void polled(std::int64_t frame, const std::vector<InputEvent>& events, std::size_t from);
    void write(const std::string& line);
    void note(const char* what, const std::string& args);

    Engine& engine_;
    InputSystem& input_;
    UiSystem& ui_;
    std::ofstream out_;
    std::vector<std::unique_ptr<Tap>> taps_;

    std::int64_t lastFrame_ = -1;
    double startedAt_ = 0.0; // the clock at the end of the last frame polled
    float frameDt_ = 0.0f;   // the length the last frame line gave
    int width_ = 0, height_ = 0;

    // What the notes show.
    float lever_ = -1.0f, wheel_ = 0.0f;
    double leverAt_ = -1.0, wheelAt_ = -1.0;
    struct Press {
        int finger = -1; ///< -1: a free slot
        double start = 0.0;
        glm::vec2 from{0.0f};
        bool moved = false;
    };
    Press presses_[8]; // fingers down now that may still turn out to be taps
    std::vector<GameObject*> roots_; // search buffer, kept between frames
};

} // namespace hp
