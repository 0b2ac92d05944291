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
// A recording (--record) holds what the input system got, exactly, so a replay is the same run:
//
//     0.000000000 frame 0.016666668      each frame from here lasts that many real seconds
//     0.016666668 screen 1280 720        the screen is that many pixels from here
//     2.216666698 touch down 91 640 100  finger 91 (also: move, up; "touch cancel 91")
//     2.300000100 mouse down 0 512.5 300 mouse button 0 (1 right, 2 middle; also: up)
//     2.300000100 pointer 512.5 300      the pointer moved
//     2.400000100 scroll 1               wheel notches, positive away from the user
//     3.000000100 key down w             a key held (also: key up w); names as above, f11, f12
//     3.500000100 accel 0 0 -1           device acceleration in g; "stick X Y" the gamepad's stick
//     40.000001907 end                   the last frame ended here
//
// Event positions are pixels with the origin bottom left, as the input system sees them; floats
// are written with enough digits to read back to the same bits, times to the nanosecond. Headless
// runs take their frame times from the frame lines and, when no --frames or --seconds is given,
// stop at the end line (or the last line).
//
// Times are real seconds of frames (a paused game still takes its taps). Lines must be in time
// order; a malformed line is one error "file:line: problem" and the script is not played.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/runtime/Subsystem.h"

namespace hp {

class Engine;
class GameObject;
class ScriptedInput;
class UiSystem;

struct InputCommand {
    enum class Kind { Lever, Wheel, Button, Tap, Key, Event, Frame, Screen, End };
    double time = 0.0;
    Kind kind = Kind::Key;
    float value = 0.0f;  ///< lever or wheel; Frame: seconds per frame
    glm::vec2 at{0.0f};  ///< tap, top-left pixels; Screen: width and height
    std::string name;    ///< button or key
    InputEvent event{};  ///< Event: as the input system gets it
};

/// The frame times a script's frame lines give, one per frame from the first frame line's time
/// up to the end (none for a script without frame lines).
std::vector<float> frameTimesOf(const std::vector<InputCommand>& script);

/// One recorded line for an input event, without its time ("touch down 91 640 100"); empty for
/// an event with no line (a key without a name).
std::string eventLine(const InputEvent& e);
/// Floats as the shortest text that reads back to the same bits.
std::string exactNumber(float v);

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
    /// The script's frame times (see frameTimesOf).
    std::vector<float> frameTimes() const { return frameTimesOf(script_); }
    /// Called for a screen line with its pixel size (a headless run sizes its frames to it).
    void setScreenHook(std::function<void(int width, int height)> hook) { screenHook_ = std::move(hook); }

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
    std::function<void(int, int)> screenHook_;

    // A drag in progress: the lever in two frames, the wheel a little at a time.
    int leverFinger_ = 0;
    int leverStage_ = 0;
    glm::vec2 leverTarget_{0.0f};
    int wheelFinger_ = 0;
    float wheelTarget_ = 0.0f; ///< degrees, clockwise
    float wheelAt_ = 0.0f;
    glm::vec2 wheelTouch_{0.0f}; ///< where the wheel finger is on the screen
    bool wheelRelease_ = false;
};

} // namespace hp
