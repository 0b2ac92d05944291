/*
 * Reads the argument list in one pass from left to right and stops at the first bad argument, with
 * the reason in error. Rules that involve several options are checked after the pass, so the order
 * of the options does not matter to them. The caller has to look at error before using options,
 * because on failure they hold what was read so far. The help text in usage() is written by hand,
 * so a new option needs a branch in parseCommandLine and a line there.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace hp {

namespace {
// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" leaves ptr short of end and fails. Empty text, a leading space or plus sign, and a value
// too large for T fail as well.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A run longer than a week of frames is a typo, and its frame count must fit its integer.
constexpr double kMaxSeconds = 7 * 24 * 3600;

std::string tooLong(const std::string& option, const std::string& value) {
    return option + " " + value + ": more than a week (604800 seconds)";
}

// Why NAME cannot be given to --scene, or "". Scenes are named, never reached by a path; the
// loading screen only passes on to the level chosen before it.
std::string sceneProblem(const std::string& name) {
    // Two dots are refused anywhere in the name, so "a..b" fails too, though it contains no
    // separator.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return "--scene needs the name of a scene, not a path: '" + name + "'";
    if (name == "Loading") return "--scene Loading: the loading screen needs a level chosen first; use --scene LevelN";
    return {};
}
} // namespace

// Leave the program's own name out of args, since element 0 is already read as an option. An
// option given twice keeps its last value.
ParsedOptions parseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--at -1" reaches the range check
        // below. Moving i past it keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--state-hash")
            o.stateHash = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return r;
            if (r.error = sceneProblem(o.scene); !r.error.empty()) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--log") {
            if (!value(o.logFile)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return r;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return r;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            double t = 0;
            // from_chars accepts "inf" and "nan", and nan would slip through both t < 0 and the
            // week limit, hence isfinite. Zero is allowed here, unlike for --seconds.
            if (!parseNumber(v, t) || !std::isfinite(t) || t < 0) {
                r.error = "--at needs a time in seconds, not '" + v + "'";
                return r;
            }
            if (t > kMaxSeconds) {
                r.error = tooLong(a, v);
                return r;
            }
            o.at = t;
        } else if (a == "--size") {
            if (!value(v)) return r;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails on
            // the leftover "x2". The npos test comes first because npos + 1 wraps to 0.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0) {
                r.error = "--seconds needs a positive number, not '" + v + "'";
                return r;
            }
            // At 60 frames a second the limit comes to 604800 * 60 = 36288000 frames, well inside
            // a 32-bit integer.
            if (s > kMaxSeconds) {
                r.error = tooLong(a, v);
                return r;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            // "1.5" fails here, as parsing stops at the dot.
            if (!parseNumber(v, n) || n <= 0) {
                r.error = "--frames needs a positive whole number, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    // Both are optionals, so this asks whether each was given. If the replay rule below is broken
    // too, its message replaces this one.
    if (o.seconds && o.frames) r.error = "--seconds and --frames exclude each other";
    // A saved run brings its own level, hands and store.
    if (!o.replayFile.empty() && (!o.scene.empty() || !o.inputScript.empty() || o.autopilot || !o.dataDir.empty()))
        r.error = "--replay takes its level, input and store from the run: no --scene, --input, --autopilot or --data-dir";
    return r;
}

std::string usage() {
    // The default size in this text repeats the initialisers in Options; change both together.
    return "Usage: harbor-pilot [options]\n"
           "Sail a ship from its spawn point into the parking bay.\n"
           "\n"
           "  --scene NAME     start at scene NAME (the first scene still runs first)\n"
           "  --headless       no window and no sound; fixed 1/60 s frames, deterministic\n"
           "  --seconds T      stop after T seconds of frames\n"
           "  --frames N       stop after N frames\n"
           "  --data-dir DIR   keep saved progress in DIR\n"
           "                   (default $XDG_DATA_HOME/harbor-pilot, or ~/.local/share/harbor-pilot)\n"
           "  --log FILE       also write the log to FILE\n"
           "  --autopilot      sail the level's route with the real lever and wheel, and park\n"
           "  --input FILE     play the timed input script FILE (lever, wheel, button, tap, key)\n"
           "  --record FILE    write what the player does to FILE, in the same format\n"
           "  --replay FILE    sail a saved run (DATA-DIR/runs/LevelN.run) again, then exit\n"
           "  --state-hash     print 'state hash: <16 hex digits>' of the game's state at exit\n"
           "  --screenshot F   write the frame at --at T seconds (default 0) to the PNG file F\n"
           "  --size WxH       draw the headless frames at W by H pixels (default 1280x720)\n"
           "  --validate       check every scene and template, then exit\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n";
}

} // namespace hp
