/*
 * Converts a recorded run to text and back, and moves that text to and from disk. text() and
 * parse() are the two halves of one format: the header and the poses stand behind '#', while
 * screen, frames and events are script lines that parse() hands to parseInputScript. Both halves
 * rebuild the level clock by summing the frame lengths in a double from 0, so the time printed
 * with an event is enough to find its frame again. The kClock table drives both the writing and
 * the reading of the clock line. read() and write() add the file access around these two.
 */
#include "platform/app/RunLog.h"

#include "platform/app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace hp {

namespace {
// stamp() rounds to nine decimals and so moves a time by at most half of 1e-9, which this slack
// absorbs when parse() compares times.
constexpr double kSlack = 1e-9; // as the script player allows

// Seventeen significant digits are enough for a double to read back as the same bits.
std::string exactDouble(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string stamp(double t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9f", t);
    return b;
}

// Succeeds only when the whole string is one number: "12x" and "" both fail. A caller must not use
// `out` after a failure, since the integer branch may already have stored the leading digits.
template <class T> bool number(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floating point is missing on some standard libraries the web build uses.
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old error
        // left here would reject a good number.
        errno = 0;
        const double v = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || errno || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}

// The clock's fields by the names the clock line gives them.
struct ClockField {
    // Each row of kClock sets just one of the four member pointers, which tells the writer and the
    // reader the field's type. The double comes first, so those rows need no nullptr fillers.
    const char* name;
    double TimeState::*d = nullptr;
    float TimeState::*f = nullptr;
    std::int64_t TimeState::*i = nullptr;
    int TimeState::*n = nullptr;
};
// The order here is the order of writing; reading goes by name. parse() demands every name listed,
// so adding or renaming a row makes logs saved before it unreadable.
const ClockField kClock[] = {
    {"frame", nullptr, nullptr, &TimeState::frameCount},
    {"time", &TimeState::time},
    {"fixed", &TimeState::fixedTime},
    {"frametime", &TimeState::frameTime},
    {"scenestart", &TimeState::sceneStart},
    {"unscaled", &TimeState::unscaledTime},
    {"real", &TimeState::realtimeSinceStartup},
    {"dt", nullptr, &TimeState::deltaTime},
    {"unscaleddt", nullptr, &TimeState::unscaledDeltaTime},
    {"fixeddt", nullptr, &TimeState::fixedDeltaTime},
    {"maxdt", nullptr, &TimeState::maximumDeltaTime},
    {"scale", nullptr, &TimeState::timeScale},
    {"framedelta", nullptr, &TimeState::frameDelta},
    {"fps", nullptr, nullptr, nullptr, &TimeState::targetFrameRate},
    {"vsync", nullptr, nullptr, nullptr, &TimeState::vSyncCount},
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}
} // namespace

// Needs `poses` sorted by time, which parse() enforces for logs it reads. With no poses it gives
// the default pose at time 0.
RunPose RunLog::poseAt(float t) const {
    if (poses.empty()) return {};
    if (t <= poses.front().t) return poses.front();
    if (t >= poses.back().t) return poses.back();
    // Finds the first pose strictly later than t. The two early returns make sure that there is
    // one and that it is not the first, so stepping back by one is valid. With poses at 1.0 and
    // 1.5, t = 1.25 gives k = 0.5.
    const auto after = std::upper_bound(poses.begin(), poses.end(), t, [](float v, const RunPose& p) { return v < p.t; });
    const RunPose& b = *after;
    const RunPose& a = *(after - 1);
    const float span = b.t - a.t;
    const float k = span > 0.0f ? (t - a.t) / span : 1.0f;
    return {t, glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k)};
}

// Walks frames and events side by side, with clockAt as the running level clock that stamps the
// script lines.
std::string RunLog::text() const {
    std::string out = "# a level sailed by harbor-pilot; play it again with --replay FILE\n";
    char head[256];
    std::snprintf(head, sizeof head, "# run %s medals %d stars %d seconds %s coins %d hash %016llx\n", scene.c_str(),
                  medals, stars, exactDouble(seconds).c_str(), coins, static_cast<unsigned long long>(hash));
    out += head;
    out += "# clock";
    for (const ClockField& f : kClock) {
        out += ' ';
        out += f.name;
        out += ' ';
        if (f.d) out += exactDouble(clock.*f.d);
        if (f.f) out += exactNumber(clock.*f.f);
        if (f.i) out += std::to_string(clock.*f.i);
        if (f.n) out += std::to_string(clock.*f.n);
    }
    out += '\n';
    // "none" keeps a key that was absent apart from one that held 0.
    for (const auto& [key, value] : store) out += "# store " + key + ' ' + (value ? std::to_string(*value) : "none") + '\n';
    out += stamp(0.0) + " screen " + std::to_string(screen.x) + ' ' + std::to_string(screen.y) + '\n';
    double clockAt = 0.0;
    float dt = 0.0f;
    std::size_t e = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // A frame length holds until the next frame line, so one is written only on a change,
        // stamped with the frame's start. Lengths 0.25, 0.25, 0.5 give lines at 0 and at 0.5. The
        // comparison is exact because a replay needs the exact lengths.
        if (frames[k] != dt) {
            dt = frames[k];
            out += stamp(clockAt) + " frame " + exactNumber(dt) + '\n';
        }
        clockAt += dt;
        // Runs after dt was added, so events carry the end of their frame. `e` only moves forward,
        // so events must be in frame order: one out of place would hold back all that follow it.
        // Events for which eventLine gives no text are left out.
        for (; e < events.size() && events[e].frame == k; ++e)
            if (std::string line = eventLine(events[e].event); !line.empty()) out += stamp(clockAt) + ' ' + line + '\n';
    }
    for (const RunPose& q : poses) {
        out += "# pose " + exactNumber(q.t);
        for (float v : {q.position.x, q.position.y, q.position.z, q.rotation.x, q.rotation.y, q.rotation.z, q.rotation.w})
            out += ' ' + exactNumber(v);
        out += '\n';
    }
    out += stamp(clockAt) + " end\n";
    return out;
}

// Goes over the text twice: first for what follows a '#', then as a whole through the script
// parser for screen, frames and events.
std::optional<RunLog> RunLog::parse(const std::string& text, const std::string& file, std::string& error) {
    RunLog log;
    bool haveRun = false, haveClock = false;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // Lines without '#' are left to the second pass. A comment whose first word is none of the
        // four tags, such as the title line, falls through unread.
        const auto hash = line.find('#');
        if (hash == std::string::npos) continue;
        const std::vector<std::string> w = words(line.substr(hash + 1));
        if (w.empty()) continue;
        auto fail = [&](const std::string& problem) {
            error = file + ':' + std::to_string(n) + ": " + problem;
            return std::nullopt;
        };
        if (w[0] == "run") {
            // Twelve words are the tag, the scene and five pairs of label and value, so a scene
            // name has to be a single word.
            if (w.size() != 12 || w[2] != "medals" || w[4] != "stars" || w[6] != "seconds" || w[8] != "coins" ||
                w[10] != "hash")
                return fail("run: expected 'run SCENE medals N stars N seconds T coins N hash HEX'");
            log.scene = w[1];
            std::uint64_t h = 0;
            // The hash is hexadecimal without a prefix, while number() reads integers as decimal,
            // hence the separate call and its own check for leftover characters.
            auto [p, ec] = std::from_chars(w[11].data(), w[11].data() + w[11].size(), h, 16);
            if (!number(w[3], log.medals) || !number(w[5], log.stars) || !number(w[7], log.seconds) ||
                !number(w[9], log.coins) || ec != std::errc() || p != w[11].data() + w[11].size())
                return fail("run: a number is not one");
            log.hash = h;
            haveRun = true;
        } else if (w[0] == "clock") {
            // Pairs go into a map, so their order is free, unknown names are ignored and the last
            // of a repeated name counts.
            std::map<std::string, std::string> given;
            for (std::size_t i = 1; i + 1 < w.size(); i += 2) given[w[i]] = w[i + 1];
            for (const ClockField& f : kClock) {
                const auto it = given.find(f.name);
                bool ok = it != given.end();
                if (ok && f.d) ok = number(it->second, log.clock.*f.d);
                if (ok && f.f) ok = number(it->second, log.clock.*f.f);
                if (ok && f.i) ok = number(it->second, log.clock.*f.i);
                if (ok && f.n) ok = number(it->second, log.clock.*f.n);
                if (!ok) return fail(std::string("clock: ") + f.name + ": missing or not a number");
            }
            haveClock = true;
        } else if (w[0] == "store") {
            std::int32_t v = 0;
            if (w.size() != 3 || (w[2] != "none" && !number(w[2], v)))
                return fail("store: expected 'store KEY VALUE' (a whole number or none)");
            log.store.emplace_back(w[1], w[2] == "none" ? std::nullopt : std::optional<std::int32_t>(v));
        } else if (w[0] == "pose") {
            RunPose p;
            if (w.size() != 9 || !number(w[1], p.t) || !number(w[2], p.position.x) || !number(w[3], p.position.y) ||
                !number(w[4], p.position.z) || !number(w[5], p.rotation.x) || !number(w[6], p.rotation.y) ||
                !number(w[7], p.rotation.z) || !number(w[8], p.rotation.w))
                return fail("pose: expected 'pose T X Y Z QX QY QZ QW'");
            // poseAt() searches by halving and relies on this order. Equal times are allowed.
            if (!log.poses.empty() && p.t < log.poses.back().t) return fail("pose: out of time order");
            log.poses.push_back(p);
        }
    }
    // Checked after the loop because the header lines may stand anywhere in the text.
    if (!haveRun) {
        error = file + ": no 'run' line: not a saved run";
        return std::nullopt;
    }
    if (!haveClock) {
        error = file + ": no 'clock' line";
        return std::nullopt;
    }
    std::vector<std::string> errors;
    const std::vector<InputCommand> script = parseInputScript(text, file, errors);
    if (!errors.empty()) {
        error = errors.front();
        return std::nullopt;
    }
    log.frames = frameTimesOf(script);
    // The placing of events below reads frames[0], so an empty list has to stop here.
    if (log.frames.empty()) {
        error = file + ": no frames";
        return std::nullopt;
    }
    // Each event goes to the frame whose end its time gives.
    double clockAt = 0.0;
    // clockAt is kept at the end of frame k. With lengths 0.25, 0.25, 0.5 an event at 0.5 moves k
    // from 0 to 1, where 0.5 is no longer short of its time.
    std::size_t k = 0;
    clockAt += log.frames[0];
    // k never goes back, so this counts on commands in time order. An event later than the last
    // frame's end goes to the last frame.
    for (const InputCommand& c : script) {
        // Only a size set at the very start counts as the run's screen; without one the default
        // stays.
        if (c.kind == InputCommand::Kind::Screen && c.time <= kSlack) log.screen = glm::ivec2(c.at);
        if (c.kind != InputCommand::Kind::Event) continue;
        while (k + 1 < log.frames.size() && clockAt + kSlack < c.time) clockAt += log.frames[++k];
        log.events.push_back({k, c.event});
    }
    return log;
}

std::optional<RunLog> RunLog::read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

bool RunLog::write(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // The result is not looked at: if the folder could not be made, opening the temporary file
    // fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The same folder means the same file system, which the rename needs to replace the old file
    // in one step.
    const std::filesystem::path temp = file.string() + ".tmp";
    const std::string body = text();
    // A plain descriptor is used because fsync needs one. O_TRUNC clears what an interrupted
    // earlier write may have left.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write() may take only part of the data, so the loop goes on from `done`; a call interrupted
    // by a signal is tried again.
    while (done < body.size()) {
        const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = done == body.size() && ::fsync(fd) == 0;
    // Saved at once, since close() and the removal below may change errno before the message is
    // built.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        error = temp.string() + ": " + std::strerror(writeErrno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself is only durable once the folder is.
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace hp
