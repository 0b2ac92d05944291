#pragma once
// Timed input scripts, played through the real input path so a run can be replayed exactly:
//
//     # seconds since the start of the run, then what the player does
//     2.5 lever 1.0        drag the throttle lever to 1 (0 astern, 0.5 neutral, 1 ahead)
//     4.0 wheel -0.4       take the wheel and hold it at -0.4 (0 lets go; it springs back)
//     6.0 button pRETRY    tap the active button of that name
//     7.0 tap 640 360      tap the screen at a pixel (origin top left)
//     8.0 key back         press a key: back, w, a, s, d, up, down, left, right, space, return
//
// Times are real seconds of frames (a paused game still takes its taps). Lines must be in time
// order; a malformed line is one error "file:line: problem" and the script is not played.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/Subsystem.h"

namespace hp {

class Engine;
class GameObject;
class ScriptedInput;
class UiSystem;

struct InputCommand {
    enum class Kind { Lever, Wheel, Button, Tap, Key };
    double time = 0.0;
    Kind kind = Kind::Key;
    float value = 0.0f;  ///< lever or wheel
    glm::vec2 at{0.0f};  ///< tap, top-left pixels
    std::string name;    ///< button or key
};

/// Reads a script; on any problem returns nothing and fills `errors` with one line each.
std::vector<InputCommand> parseInputScript(const std::string& text, const std::string& file,
                                           std::vector<std::string>& errors);
std::vector<InputCommand> loadInputScript(const std::filesystem::path& file, std::vector<std::string>& errors);

/// Plays a script as fingers and keys on the scripted input source.
class InputScriptPlayer : public Subsystem {
public:
    /// Joins the engine until destroyed.
    InputScriptPlayer(Engine& engine, ScriptedInput& input, UiSystem& ui, std::vector<InputCommand> script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void pollInput() override;
    int order() const override { return -200; } // its events reach the input facility this frame

    bool finished() const { return next_ >= script_.size() && !wheelFinger_ && !leverFinger_; }

    /// Does one action at the next input step, whatever its time (the autopilot's hands).
    void perform(const InputCommand& c) { pending_.push_back(c); }
    /// A lever drag is still under way.
    bool leverBusy() const { return leverFinger_ != 0 || !pending_.empty(); }
    /// The throttle lever and the steering wheel are on screen (a tutorial may hide them).
    bool leverShowing();
    bool wheelShowing() const;

private:
    void start(const InputCommand& c);
    void stepLever();
    void stepWheel();
    glm::vec2 toInput(glm::vec2 topLeft) const;

    Engine& engine_;
    ScriptedInput& input_;
    UiSystem& ui_;
    std::vector<InputCommand> script_;
    std::size_t next_ = 0;
    std::vector<InputCommand> pending_;
    std::vector<GameObject*> roots_; // search buffer, kept between calls

    // A drag in progress: the lever in two frames, the wheel a little at a time.
    int leverFinger_ = 0;
    int leverStage_ = 0;
    glm::vec2 leverTarget_{0.0f};
    int wheelFinger_ = 0;
    float wheelTarget_ = 0.0f; ///< degrees, clockwise
    float wheelAt_ = 0.0f;
    bool wheelRelease_ = false;
};

} // namespace hp
