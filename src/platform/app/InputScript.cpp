/*
 * Turns input-script text into timed commands and plays them back as touches, key presses and raw
 * events. The parser works line by line and hands over the whole script or nothing, and frame
 * lengths are rebuilt from its result. The writing side puts an event into the words the parser
 * reads back, so both sides must change together. The player joins the engine on construction; in
 * its input step it first moves drags already under way, then starts commands given to perform(),
 * then the script lines whose time has come.
 */
#include "platform/app/InputScript.h"

#include "platform/app/ThrottleLever.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/Key.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiSystem.h"

namespace hp {

namespace {
// These must not be 0, because leverFinger_ and wheelFinger_ use 0 for "no drag in progress".
constexpr int kLeverFinger = 91; // fingers of their own, apart from any a test or player uses
constexpr int kWheelFinger = 92;
constexpr int kTapFinger = 93;
constexpr float kWheelStepDegrees = 45.0f; // per frame: a drag turns the shortest way round

// The whole word must be used up, so "1.5x" fails although `out` already holds 1.5 by then.
// from_chars also reads "inf" and "nan", which is why the value must be finite as well.
template <class T> bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A name added here becomes valid in hand-written `key` lines as well as in recorded ones, since
// both lookups and nameOfKey() read this table.
const std::pair<const char*, Key> kKeys[] = {
    {"back", Key::Escape}, {"w", Key::W},       {"a", Key::A},         {"s", Key::S},
    {"d", Key::D},         {"up", Key::Up},     {"down", Key::Down},   {"left", Key::Left},
    {"right", Key::Right}, {"space", Key::Space}, {"return", Key::Return},
};
// Keys a recording may hold beside those a hand-written script presses.
const std::pair<const char*, Key> kRecordedKeys[] = {{"f11", Key::F11}, {"f12", Key::F12}};

// Error lines go to a terminal: a control byte from the script must not reach it raw, and a
// line of binary must not flood it.
std::string printable(std::string_view text) {
    // The limit counts bytes of input. An escaped byte takes four characters, so the result can
    // reach 800 characters plus the dots.
    constexpr std::size_t kMaxShown = 200;
    std::string out;
    // The byte must be unsigned: a negative char would make `c >> 4` a negative index into kHex.
    for (unsigned char c : text.substr(0, kMaxShown)) {
        // Bytes from 0x80 up are escaped too, so UTF-8 text beyond ASCII shows as escapes. Byte
        // 0x1b becomes \x1b, from its high half 1 and low half 11.
        if (c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) out += "...";
    return out;
}

// The match is exact, including case, and `out` keeps its value when no name fits.
bool keyNamed(const std::string& name, Key& out) {
    for (const auto& [n, k] : kKeys)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

bool anyKeyNamed(const std::string& name, Key& out) {
    if (keyNamed(name, out)) return true;
    for (const auto& [n, k] : kRecordedKeys)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

// Gives null for a key in neither table; eventLine() turns that into an empty line.
const char* nameOfKey(Key key) {
    for (const auto& [n, k] : kKeys)
        if (k == key) return n;
    for (const auto& [n, k] : kRecordedKeys)
        if (k == key) return n;
    return nullptr;
}

// Like number(), but for decimal integers: "12.5" fails because reading stops at the point.
bool whole(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A recorded event line's words after the time: "touch down 91 640 100" and the like.
bool parseEvent(const std::vector<std::string>& w, InputEvent& e) {
    using K = InputEvent::Kind;
    // w[0] is the time, so the kind is w[1]. Missing words become empty strings, which match
    // nothing below. `e` changes only when a form matches completely, so a refused line leaves it
    // at its defaults.
    const std::size_t n = w.size();
    const std::string what = n > 1 ? w[1] : "", how = n > 2 ? w[2] : "";
    long id = 0;
    float x = 0, y = 0, z = 0;
    // A cancel carries no position, so it has four words where the other touch phases have six.
    if (what == "touch" && how == "cancel" && n == 4 && whole(w[3], id)) {
        e.kind = K::TouchCancel;
        e.finger = static_cast<int>(id);
        return true;
    }
    if (what == "touch" && n == 6 && whole(w[3], id) && number(w[4], x) && number(w[5], y)) {
        const std::pair<const char*, K> phases[] = {{"down", K::TouchDown}, {"move", K::TouchMove}, {"up", K::TouchUp}};
        for (const auto& [name, kind] : phases)
            if (how == name) {
                e.kind = kind;
                e.finger = static_cast<int>(id);
                e.position = {x, y};
                return true;
            }
        return false;
    }
    // The number is a mouse button here, not a finger, and goes into its own field.
    if (what == "mouse" && (how == "down" || how == "up") && n == 6 && whole(w[3], id) && number(w[4], x) &&
        number(w[5], y)) {
        e.kind = how == "down" ? K::MouseDown : K::MouseUp;
        e.button = static_cast<int>(id);
        e.position = {x, y};
        return true;
    }
    if (what == "key" && (how == "down" || how == "up") && n == 4 && anyKeyNamed(w[3], e.key)) {
        e.kind = how == "down" ? K::KeyDown : K::KeyUp;
        return true;
    }
    if (what == "pointer" && n == 4 && number(w[2], x) && number(w[3], y)) {
        e.kind = K::PointerMove;
        e.position = {x, y};
        return true;
    }
    if (what == "scroll" && n == 3 && number(w[2], x)) {
        e.kind = K::Wheel;
        e.value = x;
        return true;
    }
    if (what == "accel" && n == 5 && number(w[2], x) && number(w[3], y) && number(w[4], z)) {
        e.kind = K::Acceleration;
        e.vector = {x, y, z};
        return true;
    }
    // The stick shares `vector` with the accelerometer; z is set to 0 and eventLine() does not
    // write it.
    if (what == "stick" && n == 4 && number(w[2], x) && number(w[3], y)) {
        e.kind = K::Stick;
        e.vector = {x, y, 0.0f};
        return true;
    }
    return false;
}

} // namespace

std::vector<InputCommand> parseInputScript(const std::string& text, const std::string& file,
                                           std::vector<std::string>& errors) {
    // A bad line is reported and skipped, so one pass lists the problems of the whole script.
    std::vector<InputCommand> out;
    std::istringstream in(text);
    std::string line;
    double last = 0.0;
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // file.
    for (int n = 1; std::getline(in, line); ++n) {
        // Everything from the first # on is dropped, even inside a word, so a button name
        // containing # cannot be given. Nor can one with a space, as words are split on white
        // space.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& problem) {
            errors.push_back(printable(file) + ":" + std::to_string(n) + ": " + printable(problem));
        };
        double t = 0; // recordings write nanoseconds: a float would lose them
        if (!number(w[0], t) || t < 0) {
            fail("expected a time in seconds, got '" + w[0] + "'");
            continue;
        }
        // Equal times are allowed, since a frame line and several events may share one. A line
        // refused here does not move `last`, but a line with a good time and a bad command does.
        if (t < last) {
            fail("time " + w[0] + " comes before the line above");
            continue;
        }
        last = t;
        InputCommand c;
        c.time = t;
        const std::string what = w.size() > 1 ? w[1] : "";
        float a = 0, b = 0;
        if (what == "lever" && w.size() == 3 && number(w[2], a) && a >= 0 && a <= 1) {
            c.kind = InputCommand::Kind::Lever;
            c.value = a;
        } else if (what == "wheel" && w.size() == 3 && number(w[2], a) && a >= -1 && a <= 1) {
            c.kind = InputCommand::Kind::Wheel;
            c.value = a;
        } else if (what == "button" && w.size() == 3) {
            c.kind = InputCommand::Kind::Button;
            c.name = w[2];
        } else if (what == "tap" && w.size() == 4 && number(w[2], a) && number(w[3], b)) {
            c.kind = InputCommand::Kind::Tap;
            c.at = {a, b};
        } else if (Key k; what == "key" && w.size() == 3 && keyNamed(w[2], k)) {
            // The key found is dropped and its name kept; start() looks it up again.
            c.kind = InputCommand::Kind::Key;
            c.name = w[2];
        } else if (what == "frame" && w.size() == 3 && number(w[2], a) && a > 0) {
            // A length of 0 is refused because a frame must move the clock on in frameTimesOf().
            c.kind = InputCommand::Kind::Frame;
            c.value = a;
        } else if (what == "end" && w.size() == 2) {
            c.kind = InputCommand::Kind::End;
        } else if (long sw = 0, sh = 0; what == "screen" && w.size() == 4 && whole(w[2], sw) && whole(w[3], sh) &&
                                        sw > 0 && sh > 0) {
            // The size is checked as whole numbers, then carried in floats, which hold integers
            // exactly up to 16,777,216.
            c.kind = InputCommand::Kind::Screen;
            c.at = {static_cast<float>(sw), static_cast<float>(sh)};
        } else if (parseEvent(w, c.event)) {
            // The word count tells the two key forms apart: "key down" has three words and presses
            // the down arrow, while "key down w" has four and arrives here as a recorded event.
            c.kind = InputCommand::Kind::Event;
        } else {
            // Values out of range end up here as well: "lever 1.5" gets this same message.
            fail("expected 'lever 0..1', 'wheel -1..1', 'button NAME', 'tap X Y' or 'key NAME'");
            continue;
        }
        out.push_back(std::move(c));
    }
    // The test covers the whole list, so entries the caller already had in `errors` would empty
    // the result too. Pass in an empty list.
    if (!errors.empty()) out.clear();
    return out;
}

// With 0.5 s from time 0, 0.25 s from time 1 and an end at 1.5, the result is 0.5, 0.5, 0.25,
// 0.25.
std::vector<float> frameTimesOf(const std::vector<InputCommand>& script) {
    std::vector<float> out;
    std::vector<const InputCommand*> frames;
    for (const InputCommand& c : script)
        if (c.kind == InputCommand::Kind::Frame) frames.push_back(&c);
    if (frames.empty()) return out;
    // The last line's time serves when there is no end line; with several end lines the last one
    // counts.
    double end = script.back().time;
    for (const InputCommand& c : script)
        if (c.kind == InputCommand::Kind::End) end = c.time;
    // The engine's own sum: a double clock plus each float frame, from where the record began.
    double clock = frames.front()->time;
    // Script times are rounded to the nanosecond while the clock is an unrounded sum, so the
    // comparisons allow 1e-9. Without it a frame line could take effect one frame late, or an
    // extra frame be added at the end.
    float dt = 0.0f;
    for (std::size_t next = 0; clock + 1e-9 < end;) {
        while (next < frames.size() && frames[next]->time <= clock + 1e-9) dt = frames[next++]->value;
        // Without this stop a zero length would leave the clock where it is and the loop would
        // never end.
        if (dt <= 0.0f) break; // no frame line yet
        out.push_back(dt);
        clock += dt;
    }
    return out;
}

std::string exactNumber(float v) {
    char b[32];
    // Nine significant digits are enough for any finite float. The float nearest 1/60 fails with
    // six digits (0.0166667) and with seven, and passes with eight as 0.016666668. An infinity or
    // NaN never passes, and its text is one the parser refuses.
    for (int digits = 6; digits <= 9; ++digits) { // the shortest that reads back to the same float
        std::snprintf(b, sizeof b, "%.*g", digits, static_cast<double>(v));
        float back = 0;
        if (number(b, back) && back == v) break;
    }
    return b;
}

// The counterpart of parseEvent(): words and their order must agree with it. The mouse wheel is
// written as "scroll" because "wheel" is the steering command.
std::string eventLine(const InputEvent& e) {
    using K = InputEvent::Kind;
    const std::string at = exactNumber(e.position.x) + ' ' + exactNumber(e.position.y);
    const char* key = nameOfKey(e.key);
    switch (e.kind) {
    case K::PointerMove: return "pointer " + at;
    case K::MouseDown: return "mouse down " + std::to_string(e.button) + ' ' + at;
    case K::MouseUp: return "mouse up " + std::to_string(e.button) + ' ' + at;
    case K::Wheel: return "scroll " + exactNumber(e.value);
    case K::TouchDown: return "touch down " + std::to_string(e.finger) + ' ' + at;
    case K::TouchMove: return "touch move " + std::to_string(e.finger) + ' ' + at;
    case K::TouchUp: return "touch up " + std::to_string(e.finger) + ' ' + at;
    case K::TouchCancel: return "touch cancel " + std::to_string(e.finger);
    // An empty result means there is no line to write, so a caller must test for it before adding
    // a time.
    case K::KeyDown: return key ? std::string("key down ") + key : "";
    case K::KeyUp: return key ? std::string("key up ") + key : "";
    case K::Acceleration:
        return "accel " + exactNumber(e.vector.x) + ' ' + exactNumber(e.vector.y) + ' ' + exactNumber(e.vector.z);
    case K::Stick: return "stick " + exactNumber(e.vector.x) + ' ' + exactNumber(e.vector.y);
    }
    return "";
}

std::vector<InputCommand> loadInputScript(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and then yields no text, which would pass for
    // an empty script. A path that does not exist gives false here and is reported by the open
    // below.
    if (std::filesystem::is_directory(file, ec)) {
        errors.push_back(printable(file.string()) + ": a folder, not an input script");
        return {};
    }
    std::ifstream in(file);
    if (!in) {
        errors.push_back(file.string() + ": cannot open the input script");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty script and no error, so callers tell failure by `errors`, not
    // by an empty result.
    return parseInputScript(text.str(), file.string(), errors);
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, ScriptedInput& input, UiSystem& ui,
                                     std::vector<InputCommand> script)
    : engine_(engine), input_(input), ui_(ui), script_(std::move(script)) {
    pending_.reserve(8);
    roots_.reserve(64);
    // Joining comes last, once the members are ready. The engine, input and UI are held by
    // reference and the destructor uses the first two, so they must outlive the player.
    engine_.addSubsystem(*this);
}

InputScriptPlayer::~InputScriptPlayer() {
    // Hands taken off the screen lift what they hold: a finger left down would still be down
    // for whoever touches the next scene's wheel or lever.
    if (wheelFinger_) input_.touchUp(wheelFinger_, wheelTouch_);
    if (leverFinger_) input_.touchUp(leverFinger_, leverTarget_);
    engine_.removeSubsystem(*this);
}

// Flips y from a top-left to a bottom-left origin: on a screen 720 high, (100, 20) becomes (100,
// 700). Recorded events and UI rectangles are passed on without this.
glm::vec2 InputScriptPlayer::toInput(glm::vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(ui_.screenHeight()) - topLeft.y};
}

void InputScriptPlayer::pollInput() {
    // Unscaled time keeps the script running while the game is paused.
    const double now = engine_.time().unscaledTime;
    // Drags move before new commands start, so a lever or wheel pressed in this step gets its
    // first move in the next one. The other way round, press and move would fall in the same
    // frame.
    stepLever();
    stepWheel();
    // Nothing start() calls, the screen hook included, may call perform(): that would grow
    // pending_ while this loop walks it.
    for (const InputCommand& c : pending_) start(c);
    pending_.clear();
    while (next_ < script_.size() && script_[next_].time <= now + 1e-9) start(script_[next_++]);
}

// A lever whose rectangle has no area counts as hidden, the same test a Lever command makes before
// it presses.
bool InputScriptPlayer::leverShowing() {
    Slider* lever = findThrottleLever(engine_, roots_);
    const RectTransform* rect = lever ? lever->gameObject().getComponent<RectTransform>() : nullptr;
    return rect && rect->screenRect().width > 0.0f && rect->screenRect().height > 0.0f;
}

bool InputScriptPlayer::wheelShowing() const { return ui_.steeringWheel() != nullptr; }

void InputScriptPlayer::start(const InputCommand& c) {
    switch (c.kind) {
    case InputCommand::Kind::Event:
        input_.push(c.event);
        break;
    case InputCommand::Kind::Frame: // the runner's business
    case InputCommand::Kind::End:
        break;
    case InputCommand::Kind::Screen:
        if (screenHook_) screenHook_(static_cast<int>(c.at.x), static_cast<int>(c.at.y));
        break;
    case InputCommand::Kind::Key: {
        // The parser has already accepted the name of a script line. A command given to perform()
        // must likewise carry a name from kKeys, since the result of the lookup is not checked.
        Key k{};
        keyNamed(c.name, k);
        input_.pressKey(k);
        break;
    }
    case InputCommand::Kind::Tap:
        input_.touchDown(kTapFinger, toInput(c.at));
        // The lift is handed over now with a frame number two past the current count, so a tap
        // needs no step function and does not hold up finished().
        input_.touchUp(kTapFinger, toInput(c.at), engine_.time().frameCount + 2);
        break;
    case InputCommand::Kind::Button: {
        // The active button of that name, tapped at its centre as a finger would.
        GameObject* go = engine_.find(c.name);
        const RectTransform* rect = go ? go->getComponent<RectTransform>() : nullptr;
        // A missing button is logged and the script goes on with its next command.
        if (!rect || !go->getComponent<Button>()) {
            log().warn("input script: no active button named '{}'", c.name);
            break;
        }
        const glm::vec2 p = rect->screenRect().center();
        input_.touchDown(kTapFinger, p);
        input_.touchUp(kTapFinger, p, engine_.time().frameCount + 2);
        break;
    }
    case InputCommand::Kind::Lever: {
        Slider* lever = findThrottleLever(engine_, roots_);
        const RectTransform* rect = lever ? lever->gameObject().getComponent<RectTransform>() : nullptr;
        const UiRect r = rect ? rect->screenRect() : UiRect{};
        if (r.width <= 0.0f || r.height <= 0.0f) {
            log().warn("input script: no throttle lever showing");
            break;
        }
        // Press in the middle, drag to the value's place (past the ends for 0 and 1), let go.
        const bool vertical = lever->direction() == UiDirection::BottomToTop || lever->direction() == UiDirection::TopToBottom;
        const bool reversed = lever->direction() == UiDirection::RightToLeft || lever->direction() == UiDirection::TopToBottom;
        // Mirroring comes before the overshoot below, so full value on a reversed lever becomes 0
        // and is dragged past the low end.
        float f = reversed ? 1.0f - c.value : c.value;
        const float length = vertical ? r.height : r.width;
        // On a BottomToTop lever 200 high, 0.25 lands 50 above the lower edge, 0 lands 20 below it
        // and 1 lands 220 above it. The overshoot makes sure the ends are reached.
        const float along = (f <= 0.0f ? -0.1f : f >= 1.0f ? 1.1f : f) * length;
        leverTarget_ = vertical ? glm::vec2(r.center().x, r.y + along) : glm::vec2(r.x + along, r.center().y);
        input_.touchDown(kLeverFinger, r.center());
        leverFinger_ = kLeverFinger;
        leverStage_ = 0;
        break;
    }
    case InputCommand::Kind::Wheel: {
        SteeringWheel* wheel = ui_.steeringWheel();
        if (!wheel) {
            log().warn("input script: no steering wheel showing");
            break;
        }
        wheelTarget_ = c.value * wheel->maximumSteeringAngle();
        // An exact comparison is enough: "0" parses to exactly 0. Any other value, however small,
        // keeps the finger on the wheel.
        wheelRelease_ = c.value == 0.0f;
        // If the wheel is already held, just the target changes and the same finger carries on
        // from where it is.
        if (!wheelFinger_) {
            wheelFinger_ = kWheelFinger;
            // The finger starts at the wheel's present angle, so the press itself asks for no
            // turn.
            wheelAt_ = wheel->angle();
            const UiRect r = wheel->gameObject().getComponent<RectTransform>()->screenRect();
            const float radius = 0.4f * std::min(r.width, r.height);
            // The factor turns degrees into radians.
            const float a = wheelAt_ * 0.017453292f;
            // Sine gives x and cosine gives y, so 0 degrees is the top of the wheel and 90 the
            // right-hand side. On a wheel 200 pixels across the finger runs 80 from the centre,
            // inside the rim.
            wheelTouch_ = r.center() + radius * glm::vec2(std::sin(a), std::cos(a));
            input_.touchDown(wheelFinger_, wheelTouch_);
        }
        break;
    }
    }
}

void InputScriptPlayer::stepLever() {
    if (!leverFinger_) return;
    // The first step after the press drags to the target and the second lifts there, so press,
    // move and lift fall in three successive input steps.
    if (leverStage_++ == 0) {
        input_.touchMove(leverFinger_, leverTarget_);
        return;
    }
    input_.touchUp(leverFinger_, leverTarget_);
    leverFinger_ = 0;
}

void InputScriptPlayer::stepWheel() {
    if (!wheelFinger_) return;
    SteeringWheel* wheel = ui_.steeringWheel();
    if (!wheel) {
        // There is no rectangle left to work from, so the lift uses the last point touched.
        // Clearing the finger lets a later Wheel command press afresh.
        input_.touchUp(wheelFinger_, wheelTouch_); // the wheel went with its screen: the finger comes off
        wheelFinger_ = 0;
        return;
    }
    // The rectangle is read again at every step, so the finger follows a wheel that is moved or
    // resized.
    const UiRect r = wheel->gameObject().getComponent<RectTransform>()->screenRect();
    const float radius = 0.4f * std::min(r.width, r.height);
    const float left = wheelTarget_ - wheelAt_;
    // The target counts as reached within a thousandth of a degree. A finger holding a non-zero
    // value then stays down without sending moves, and finished() stays false until it is let go.
    if (std::abs(left) < 1e-3f) {
        if (wheelRelease_) {
            const float a = wheelAt_ * 0.017453292f;
            input_.touchUp(wheelFinger_, r.center() + radius * glm::vec2(std::sin(a), std::cos(a)));
            wheelFinger_ = 0;
        }
        return; // held where it is
    }
    // From 0 to -100 degrees the finger goes to -45, -90 and -100 in three steps; a release waits
    // for the fourth. The step must stay well under 180 degrees, or the shortest way round would
    // be the wrong way.
    wheelAt_ += std::clamp(left, -kWheelStepDegrees, kWheelStepDegrees);
    const float a = wheelAt_ * 0.017453292f;
    wheelTouch_ = r.center() + radius * glm::vec2(std::sin(a), std::cos(a));
    input_.touchMove(wheelFinger_, wheelTouch_);
}

} // namespace hp
