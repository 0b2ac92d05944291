#pragma once
// Writes what the player does as an input script (see InputScript.h), so live play can be
// replayed: lever and wheel positions when they change, taps, the back key.
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/Subsystem.h"

namespace hp {

class Engine;
class GameObject;
class InputSystem;
class UiSystem;

class InputRecorder : public Subsystem {
public:
    /// Joins the engine until destroyed; `ok()` is false when the file cannot be written.
    InputRecorder(Engine& engine, InputSystem& input, UiSystem& ui, const std::string& file);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return static_cast<bool>(out_); }

    void afterUpdate(float dt) override;

private:
    void write(const char* what, const std::string& args);

    Engine& engine_;
    InputSystem& input_;
    UiSystem& ui_;
    std::ofstream out_;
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
