#pragma once
// What one animator state plays: keyed tracks of properties of the animator's object or its
// children, plus named method calls at set times.
//
// Authored as
//     { "length": 0.5, "loop": false,
//       "tracks": [ { "path": "Panel", "property": "localPosition",
//                     "keys": [ { "t": 0, "value": [0, -200, 0] }, { "t": 0.5, "value": [0, 0, 0] } ] } ],
//       "events": [ { "t": 0.5, "method": "playSwishSound" } ] }
// "path" is a child path from the animator's object ("" or left out: the object itself).
// Properties: "localPosition", "localScale", "localEulerAngles" ([x, y, z], linear between keys),
// "color" (a colour, linear between keys; needs a ColorTarget on the object) and "active"
// (true/false, holds until the next key). "length" defaults to the last key or event time.
#include "platform/runtime/Reflect.h"

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class LoadContext;

enum class TrackProperty : std::uint8_t { LocalPosition, LocalScale, LocalEulerAngles, Color, Active };

class AnimationClip {
  public:
    struct Track {
        std::string path;
        TrackProperty property = TrackProperty::LocalPosition;
        std::vector<float> times;      ///< seconds into the clip, ascending
        std::vector<glm::vec4> values; ///< vectors in xyz; "active" as 0 or 1 in x

        /// The value at `t` seconds: linear between keys (held for "active"), clamped to the ends.
        glm::vec4 sample(float t) const;
    };
    struct Event {
        float time = 0.0f;
        std::string method;
        ArgKind kind = ArgKind::None;
        float number = 0.0f;
        bool flag = false;
        std::string text;

        /// The argument as a call by name takes it; the view points into this event.
        MethodArg arg() const;
    };

    float length = 0.0f; ///< seconds
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events; ///< ascending by time

    /// Clip time at `elapsed` seconds since the state was entered: wrapped for a loop, else
    /// held at the length.
    float localTime(double elapsed) const;

    /// Reads a clip; problems go to ctx (with `where` as the object path, "state"), one line each.
    static AnimationClip parse(const Json& j, const std::string& where, LoadContext& ctx);

    /// The property of an authored name ("localPosition"), or false when it has none.
    static bool propertyOf(std::string_view name, TrackProperty& out);
};

} // namespace hp
