#pragma once
// One level sailed, kept so it can be sailed again: the input it got from the level's first
// frame (an input script, see InputScript.h, its clock starting at 0 as the level loaded), the
// engine's clock and the store's values as the level loaded, and the ship's pose each frame. The
// header and the poses are comment lines, so the text still reads as a script:
//
//     # run Level2 medals 3 stars 3 seconds 41.2 coins 350 hash 0123456789abcdef
//     # clock frame 2 time 0.0166 ...        the engine's clock at the level's load
//     # store TruckID 2                      a store value at the level's load (none: absent)
//     0.000000000 screen 1280 720
//     0.000000000 frame 0.016666668
//     0.033333337 touch down 91 1185 220     an event, at the level clock where its frame ends
//     # pose 0.0166 x y z qx qy qz qw        the ship at that many game seconds into the level
//     41.200000000 end
//
// A replay restores the clock and the store values, plays the frames at their lengths and the
// events in their frames, and ends where the log ends with the state hash the log holds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/InputEvent.h"
#include "platform/runtime/Time.h"

namespace hp {

struct RunPose {
    float t = 0.0f; ///< game seconds since the level loaded
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RunLog {
    std::string scene;     ///< "Level2"
    int medals = 0;        ///< medals collected
    int stars = 0;         ///< stars the complete panel gave
    int coins = 0;         ///< the level's coins
    double seconds = 0.0;  ///< game seconds from the level's load to parking
    std::uint64_t hash = 0; ///< the state hash when the log ends
    TimeState clock;       ///< the engine's clock as the level loaded
    /// Store values as the level loaded; none for a key that was absent.
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> store;
    glm::ivec2 screen{1280, 720};
    std::vector<float> frames; ///< each frame's real seconds, the level's first frame first
    struct Event {
        std::size_t frame = 0; ///< index into frames
        InputEvent event;
    };
    std::vector<Event> events; ///< in the order the input system got them
    std::vector<RunPose> poses; ///< in time order

    /// True when this run beats `other`: more medals, then a shorter time to park.
    bool beats(const RunLog& other) const {
        return medals != other.medals ? medals > other.medals : seconds < other.seconds;
    }
    /// The ship at `t` game seconds, between the two poses around it (the ends hold).
    RunPose poseAt(float t) const;

    std::string text() const;
    /// Reads a log; nothing, with one line "file:line: problem" in `error`, when it is malformed.
    static std::optional<RunLog> parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<RunLog> read(const std::filesystem::path& file, std::string& error);
    /// Writes beside `file`, flushes to disk, then renames over it: a crash leaves the old file
    /// or the new one, whole. False, with `error`, when it cannot.
    bool write(const std::filesystem::path& file, std::string& error) const;
};

} // namespace hp
