/*
 * Turns the JSON of a clip into tracks, events and a length, and answers what a track holds at a
 * given moment. Parsing runs through static field tables: the clip's table hands tracks and events
 * to readers that use a table per entry, and the length is then settled from what they stored.
 * Problems go to the LoadContext while reading carries on, so a clip can come back incomplete and
 * the context tells whether it did. During play, localTime maps elapsed seconds to clip time, and
 * sample interpolates a track's keys at that time.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/runtime/FieldTable.h"
#include "platform/runtime/LoadContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace hp {

namespace {
enum class ValueKind : std::uint8_t { Vector, Colour, Flag };

struct PropertyRow {
    std::string_view name;
    TrackProperty property;
    ValueKind kind;
};
// Name lookup, value kind and the error text are all taken from these rows. A new property needs a
// row here, or kindOf treats it as a vector, and a case in Animator::sampleAndFire, or sampling it
// has no effect.
constexpr PropertyRow kProperties[] = {
    {"localPosition", TrackProperty::LocalPosition, ValueKind::Vector},
    {"localScale", TrackProperty::LocalScale, ValueKind::Vector},
    {"localEulerAngles", TrackProperty::LocalEulerAngles, ValueKind::Vector},
    {"color", TrackProperty::Color, ValueKind::Colour},
    {"active", TrackProperty::Active, ValueKind::Flag},
};

const PropertyRow* rowOf(std::string_view name) {
    for (const PropertyRow& r : kProperties)
        if (r.name == name) return &r;
    return nullptr;
}

ValueKind kindOf(TrackProperty p) {
    for (const PropertyRow& r : kProperties)
        if (r.property == p) return r.kind;
    return ValueKind::Vector;
}

std::string propertyNames() {
    std::string s;
    for (const PropertyRow& r : kProperties)
        s += (s.empty() ? "" : ", ") + std::string(r.name);
    return s;
}

// Packs each kind into a vec4 so a track can store one value type: [0, -200, 0] becomes (0, -200,
// 0, 0) and true becomes (1, 0, 0, 0).
glm::vec4 readValue(const Json& j, ValueKind kind, LoadContext& ctx) {
    switch (kind) {
    case ValueKind::Vector: {
        glm::vec3 v{0.0f};
        decodeValue(j, v, ctx);
        return {v, 0.0f};
    }
    case ValueKind::Colour: {
        glm::vec4 c{1.0f};
        decodeValue(j, c, ctx);
        return c;
    }
    case ValueKind::Flag: {
        bool b = false;
        decodeValue(j, b, ctx);
        return {b ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    }
    return {};
}

// What a key holds before its value is read: the value's kind is the track's.
struct KeyText {
    float t = -1.0f; ///< below 0: not a usable time (reported)
    // Points into the JSON being read and owns nothing; readKeys uses it within the same
    // iteration.
    const Json* value = nullptr;
    static const FieldTable<KeyText>& table() {
        static const FieldTable<KeyText> t =
            FieldTable<KeyText>("expected {\"t\", \"value\"}")
                .required("t", &KeyText::t, decodeSeconds)
                .required("value", [](KeyText& k, const Json& j, LoadContext&) { k.value = &j; });
        return t;
    }
};

struct TrackText {
    AnimationClip::Track track;
    const PropertyRow* row = nullptr; ///< null: no known property, so no keys are read

    static void readProperty(TrackText& t, const Json& j, LoadContext& ctx) {
        if (j.is_string()) t.row = rowOf(j.get<std::string>());
        if (!t.row)
            ctx.error("expected one of " + propertyNames());
        else
            t.track.property = t.row->property;
    }

    static void readKeys(TrackText& t, const Json& j, LoadContext& ctx) {
        // The row decides how values are read, so "property" has to be handled before "keys". An
        // unknown name was already reported by readProperty.
        if (!t.row) return;
        if (!j.is_array() || j.empty()) return ctx.error("expected a non-empty array of {\"t\", \"value\"}");
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::FieldScope at(ctx, i);
            KeyText key;
            if (!KeyText::table().read(j[i], key, ctx)) continue;
            // sample searches the times by bisection, which needs ascending order. Equal times
            // pass: two keys at 0.5 make a jump, with the second value holding from 0.5 on.
            if (key.t >= 0.0f && !t.track.times.empty() && key.t < t.track.times.back()) {
                LoadContext::FieldScope f(ctx, "t");
                ctx.error("keys must be in time order");
            }
            glm::vec4 v{};
            if (key.value) {
                LoadContext::FieldScope f(ctx, "value");
                v = readValue(*key.value, t.row->kind, ctx);
            }
            // Both lists grow together, even when the value could not be read, because sample uses
            // one index for both.
            t.track.times.push_back(std::max(key.t, 0.0f));
            t.track.values.push_back(v);
        }
    }

    static const FieldTable<TrackText>& table() {
        static const FieldTable<TrackText> t =
            FieldTable<TrackText>("expected a track object")
                .field("path",
                       [](TrackText& tt, const Json& j, LoadContext& ctx) { decodeValue(j, tt.track.path, ctx); })
                .required("property", readProperty)
                .required("keys", readKeys);
        return t;
    }
};

// The integer test comes before is_number, which is true for integers as well: 3 becomes an Int,
// 3.0 a Float. Both are kept in the float `number`, which holds whole numbers exactly up to
// 16777216; arg() casts an Int back.
void readArg(AnimationClip::Event& e, const Json& a, LoadContext& ctx) {
    if (a.is_boolean()) {
        e.kind = ArgKind::Bool;
        e.flag = a.get<bool>();
    } else if (a.is_number_integer()) {
        e.kind = ArgKind::Int;
        e.number = a.get<float>();
    } else if (a.is_number()) {
        e.kind = ArgKind::Float;
        e.number = a.get<float>();
    } else if (a.is_string()) {
        e.kind = ArgKind::String;
        e.text = a.get<std::string>();
    } else {
        ctx.error("expected a number, a string or true/false");
    }
}

const FieldTable<AnimationClip::Event>& eventTable() {
    using Event = AnimationClip::Event;
    static const FieldTable<Event> t =
        FieldTable<Event>("expected an event object")
            .required("t", &Event::time, decodeSeconds)
            .required("method", &Event::method,
                      [](const Json& j, std::string& out, LoadContext& ctx) {
                          if (!j.is_string() || j.get<std::string>().empty())
                              ctx.error("expected a method name");
                          else
                              out = j.get<std::string>();
                      })
            .field("arg", readArg);
    return t;
}

// Looks only at each track's final key, relying on ascending times. A clip without keys or events
// gives 0.
float lastTime(const AnimationClip& clip) {
    float last = 0.0f;
    for (const AnimationClip::Track& t : clip.tracks)
        if (!t.times.empty()) last = std::max(last, t.times.back());
    for (const AnimationClip::Event& e : clip.events)
        last = std::max(last, e.time);
    return last;
}

void readTracks(AnimationClip& clip, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of tracks");
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::FieldScope at(ctx, i);
        TrackText t;
        if (TrackText::table().read(j[i], t, ctx)) clip.tracks.push_back(std::move(t.track));
    }
}

void readEvents(AnimationClip& clip, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected an array of events");
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::FieldScope at(ctx, i);
        AnimationClip::Event e;
        if (eventTable().read(j[i], e, ctx)) clip.events.push_back(std::move(e));
    }
    // Animator calls events in list order, so they are sorted by time; the stable sort keeps
    // events with equal times in their authored order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
}

// Left out, the length is the last key or event time; set, nothing may lie after it.
void readLength(AnimationClip& clip, const Json& j, LoadContext& ctx) {
    // Measures what the clip holds so far, so tracks and events must be read first; keep the
    // "length" row below theirs in clipTable.
    const float last = lastTime(clip);
    float length = -1.0f;
    decodeSeconds(j, length, ctx);
    // A length still at -1 was not usable and gives way to the last time. With a length of 0.5 and
    // a key at 0.8, the error is reported and the length stays 0.5.
    clip.length = length >= 0.0f ? length : last;
    if (length >= 0.0f && last > length)
        ctx.error("a key or event lies after the clip's end (" + std::to_string(last) + " s)");
}

const FieldTable<AnimationClip>& clipTable() {
    static const FieldTable<AnimationClip> t =
        FieldTable<AnimationClip>("expected a clip object")
            .field("loop", &AnimationClip::loop)
            .field("tracks", readTracks)
            .field("events", readEvents)
            .field("length", readLength)
            .check([](AnimationClip& clip, const Json& j, LoadContext& ctx) {
                if (!j.contains("length")) clip.length = lastTime(clip);
                // localTime and Animator::sampleAndFire divide by the length of a looping clip, so
                // zero has to be caught here.
                if (clip.loop && clip.length <= 0.0f) {
                    LoadContext::FieldScope f(ctx, "length");
                    ctx.error("a looping clip needs a length above 0");
                }
            });
    return t;
}
} // namespace

// Leaves `out` untouched when the name is unknown.
bool AnimationClip::propertyOf(std::string_view name, TrackProperty& out) {
    const PropertyRow* r = rowOf(name);
    if (r) out = r->property;
    return r != nullptr;
}

// Finds the two keys around t and blends them by the share of the gap that has passed. With y at
// -200 for time 0 and 0 for time 0.5, t = 0.25 gives hi = 1, lo = 0, w = 0.5 and y = -100.
glm::vec4 AnimationClip::Track::sample(float t) const {
    if (times.empty()) return {};
    // First key after t: the value lies between it and the one before.
    const auto next = std::upper_bound(times.begin(), times.end(), t);
    if (next == times.begin()) return values.front();
    // Also taken when t equals the last key's time, since upper_bound looks for a strictly later
    // key. Past this line there is a key on either side of t.
    if (next == times.end()) return values.back();
    const std::size_t hi = static_cast<std::size_t>(next - times.begin()), lo = hi - 1;
    // A flag has no halfway value, so the earlier key holds until the next one is reached.
    if (kindOf(property) == ValueKind::Flag) return values[lo];
    const float span = times[hi] - times[lo];
    const float w = span > 0.0f ? (t - times[lo]) / span : 1.0f;
    return values[lo] + (values[hi] - values[lo]) * w;
}

MethodArg AnimationClip::Event::arg() const {
    switch (kind) {
    case ArgKind::Float:
        return MethodArg::of(number);
    case ArgKind::Int:
        return MethodArg::of(static_cast<int>(number));
    case ArgKind::Bool:
        return MethodArg::of(flag);
    case ArgKind::String:
        return MethodArg::of(std::string_view(text));
    case ArgKind::None:
        break;
    }
    return MethodArg::none();
}

// With a length of 0.5, 1.2 s elapsed gives 0.5 for a held clip and 0.2 for a loop. A loop at
// exactly 0.5 is back at 0, so its end shows only as the value approached.
float AnimationClip::localTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

AnimationClip AnimationClip::parse(const Json& j, const std::string& where, LoadContext& ctx) {
    AnimationClip clip;
    ctx.setObjectPath(where);
    LoadContext::FieldScope scope(ctx, "clip");
    clipTable().read(j, clip, ctx);
    return clip;
}

} // namespace hp
