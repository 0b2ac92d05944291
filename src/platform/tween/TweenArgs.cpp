/*
 * Stores tween parameters as a short list and finds them by linear search. Keys are folded to
 * lower case when an entry is built and again in find(), so plain string equality is enough.
 */
#include "platform/tween/TweenArgs.h"

#include <algorithm>
#include <cctype>

namespace hp {
namespace {
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

TweenArgs::Entry::Entry(std::string_view k, Value v) : key(lowered(k)), value(std::move(v)) {}

// Goes through set(), so a repeated name keeps its first place but takes the last value.
TweenArgs::TweenArgs(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& e : entries)
        set(e.key, e.value);
}

TweenArgs& TweenArgs::set(std::string_view key, Value value) {
    Entry e(key, std::move(value));
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.key == e.key; });
    if (it != entries_.end())
        it->value = std::move(e.value);
    else
        entries_.push_back(std::move(e));
    return *this;
}

const TweenArgs::Value* TweenArgs::find(std::string_view key) const {
    const std::string k = lowered(key);
    for (const Entry& e : entries_)
        if (e.key == k) return &e.value;
    return nullptr;
}

} // namespace hp
