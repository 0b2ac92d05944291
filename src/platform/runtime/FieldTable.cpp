/*
 * Shared, non-template half of record reading: JSON is walked here, and problems go to the
 * LoadContext under the scope open at that moment, while the typed work is left to the callbacks
 * passed in.
 */
#include "platform/runtime/FieldTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace hp {

namespace detail {

bool readFields(const Json& j, void* self, const std::vector<FieldInfo>& fields, const std::vector<bool>& required,
                std::string_view notAnObject, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error(notAnObject);
        return false;
    }
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; })) {
            LoadContext::FieldScope at(ctx, key);
            ctx.error("unknown key");
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        LoadContext::FieldScope at(ctx, fields[i].name);
        // A key present with a null value still goes to its decoder; only an absent key counts as
        // missing.
        if (const auto it = j.find(fields[i].name); it != j.end())
            fields[i].decode(self, *it, ctx);
        else if (required[i])
            ctx.error("missing");
    }
    // True even after unknown, missing or badly typed keys, so FieldTable::read still runs its
    // checks, which may meet members never set.
    return true;
}

} // namespace detail

void decodeSeconds(const Json& j, float& out, LoadContext& ctx) {
    // The type test comes first because get<double>() throws on a non-number.
    if (!j.is_number() || j.get<double>() < 0.0)
        ctx.error("expected a time in seconds, 0 or more");
    else
        out = j.get<float>();
}

void readPlaces(const Json& j, std::string_view list, std::string_view notAnArray, LoadContext& ctx,
                const std::function<void(std::size_t, const Json&)>& element) {
    if (!j.is_array()) {
        ctx.error(notAnArray);
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        // With list "keys", the third element reports as "keys[2]".
        LoadContext::PlaceScope place(ctx, std::string(list) + "[" + std::to_string(i) + "]");
        element(i, j[i]);
    }
}

} // namespace hp
