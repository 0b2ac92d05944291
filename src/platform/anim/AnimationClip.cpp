#include "platform/anim/AnimationClip.h"

#include "platform/anim/JsonChecks.h"
#include "platform/runtime/LoadContext.h"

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

AnimationClip::Track readTrack(const Json& j, LoadContext& ctx) {
    using namespace animjson;
    AnimationClip::Track track;
    if (!j.is_object()) {
        ctx.error("expected a track object");
        return track;
    }
    rejectUnknownKeys(j, {"path", "property", "keys"}, ctx);
    if (const Json* p = optional(j, "path")) {
        LoadContext::FieldScope f(ctx, "path");
        decodeValue(*p, track.path, ctx);
    }
    const PropertyRow* row = nullptr;
    if (const Json* p = require(j, "property", ctx)) {
        LoadContext::FieldScope f(ctx, "property");
        if (p->is_string()) row = rowOf(p->get<std::string>());
        if (!row)
            ctx.error("expected one of " + propertyNames());
        else
            track.property = row->property;
    }
    const Json* keys = require(j, "keys", ctx);
    if (!keys || !row) return track;
    LoadContext::FieldScope f(ctx, "keys");
    if (!keys->is_array() || keys->empty()) {
        ctx.error("expected a non-empty array of {\"t\", \"value\"}");
        return track;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        LoadContext::FieldScope at(ctx, i);
        const Json& k = (*keys)[i];
        if (!k.is_object()) {
            ctx.error("expected {\"t\", \"value\"}");
            continue;
        }
        rejectUnknownKeys(k, {"t", "value"}, ctx);
        float t = 0.0f;
        if (const Json* tj = require(k, "t", ctx)) {
            LoadContext::FieldScope ft(ctx, "t");
            if (readTime(*tj, t, ctx) && !track.times.empty() && t < track.times.back())
                ctx.error("keys must be in time order");
        }
        glm::vec4 v{};
        if (const Json* vj = require(k, "value", ctx)) {
            LoadContext::FieldScope fv(ctx, "value");
            v = readValue(*vj, row->kind, ctx);
        }
        track.times.push_back(t);
        track.values.push_back(v);
    }
    return track;
}

AnimationClip::Event readEvent(const Json& j, LoadContext& ctx) {
    using namespace animjson;
    AnimationClip::Event e;
    if (!j.is_object()) {
        ctx.error("expected an event object");
        return e;
    }
    rejectUnknownKeys(j, {"t", "method", "arg"}, ctx);
    if (const Json* tj = require(j, "t", ctx)) {
        LoadContext::FieldScope f(ctx, "t");
        readTime(*tj, e.time, ctx);
    }
    if (const Json* m = require(j, "method", ctx)) {
        LoadContext::FieldScope f(ctx, "method");
        if (!m->is_string() || m->get<std::string>().empty())
            ctx.error("expected a method name");
        else
            e.method = m->get<std::string>();
    }
    if (const Json* a = optional(j, "arg")) {
        LoadContext::FieldScope f(ctx, "arg");
        if (a->is_boolean()) {
            e.kind = ArgKind::Bool;
            e.flag = a->get<bool>();
        } else if (a->is_number_integer()) {
            e.kind = ArgKind::Int;
            e.number = a->get<float>();
        } else if (a->is_number()) {
            e.kind = ArgKind::Float;
            e.number = a->get<float>();
        } else if (a->is_string()) {
            e.kind = ArgKind::String;
            e.text = a->get<std::string>();
        } else {
            ctx.error("expected a number, a string or true/false");
        }
    }
    return e;
}
} // namespace

bool AnimationClip::propertyOf(std::string_view name, TrackProperty& out) {
    const PropertyRow* r = rowOf(name);
    if (r) out = r->property;
    return r != nullptr;
}

glm::vec4 AnimationClip::Track::sample(float t) const {
    if (times.empty()) return {};
    // First key after t: the value lies between it and the one before.
    const auto next = std::upper_bound(times.begin(), times.end(), t);
    if (next == times.begin()) return values.front();
    if (next == times.end()) return values.back();
    const std::size_t hi = static_cast<std::size_t>(next - times.begin()), lo = hi - 1;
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

float AnimationClip::localTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

AnimationClip AnimationClip::parse(const Json& j, const std::string& where, LoadContext& ctx) {
    using namespace animjson;
    AnimationClip clip;
    ctx.setObjectPath(where);
    LoadContext::FieldScope scope(ctx, "clip");
    if (!j.is_object()) {
        ctx.error("expected a clip object");
        return clip;
    }
    rejectUnknownKeys(j, {"length", "loop", "tracks", "events"}, ctx);
    if (const Json* l = optional(j, "loop")) {
        LoadContext::FieldScope f(ctx, "loop");
        decodeValue(*l, clip.loop, ctx);
    }
    float last = 0.0f;
    if (const Json* tracks = optional(j, "tracks")) {
        LoadContext::FieldScope f(ctx, "tracks");
        if (!tracks->is_array())
            ctx.error("expected an array of tracks");
        else
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                LoadContext::FieldScope at(ctx, i);
                clip.tracks.push_back(readTrack((*tracks)[i], ctx));
                if (!clip.tracks.back().times.empty()) last = std::max(last, clip.tracks.back().times.back());
            }
    }
    if (const Json* events = optional(j, "events")) {
        LoadContext::FieldScope f(ctx, "events");
        if (!events->is_array())
            ctx.error("expected an array of events");
        else
            for (std::size_t i = 0; i < events->size(); ++i) {
                LoadContext::FieldScope at(ctx, i);
                clip.events.push_back(readEvent((*events)[i], ctx));
                last = std::max(last, clip.events.back().time);
            }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    clip.length = last;
    if (const Json* l = optional(j, "length")) {
        LoadContext::FieldScope f(ctx, "length");
        if (readTime(*l, clip.length, ctx) && last > clip.length)
            ctx.error("a key or event lies after the clip's end (" + std::to_string(last) + " s)");
    }
    if (clip.loop && clip.length <= 0.0f) {
        LoadContext::FieldScope f(ctx, "length");
        ctx.error("a looping clip needs a length above 0");
    }
    return clip;
}

} // namespace hp
