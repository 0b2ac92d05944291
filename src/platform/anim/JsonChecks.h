#pragma once
// Small checks shared by the clip and controller readers (not part of the API).
#include "platform/runtime/LoadContext.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hp::animjson {

using Json = nlohmann::json;

/// Reports every key of `j` that is not in `known`, one line each.
inline void rejectUnknownKeys(const Json& j, std::initializer_list<std::string_view> known,
                              LoadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (std::string_view k : known)
            ok = ok || k == key;
        if (!ok) {
            LoadContext::FieldScope f(ctx, key);
            ctx.error("unknown key");
        }
    }
}

/// The value under `key`, or null after reporting it missing.
inline const Json* require(const Json& j, std::string_view key, LoadContext& ctx) {
    auto it = j.find(key);
    if (it != j.end()) return &*it;
    LoadContext::FieldScope f(ctx, key);
    ctx.error("missing");
    return nullptr;
}

inline const Json* optional(const Json& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

/// A non-negative number of seconds; false (reported) otherwise.
inline bool readTime(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number() || j.get<double>() < 0.0) {
        ctx.error("expected a time in seconds, 0 or more");
        return false;
    }
    out = j.get<float>();
    return true;
}

inline std::string indexed(const std::string& base, std::string_view list, std::size_t i) {
    return (base.empty() ? std::string() : base + "/") + std::string(list) + "[" + std::to_string(i) + "]";
}

} // namespace hp::animjson
