/*
 * Gives each object a slot and a generation number, so that a handle can be checked instead of
 * trusting a pointer. Construction takes a freed slot or appends one, and retiring clears it for
 * reuse.
 */
#include "platform/runtime/Object.h"

#include <vector>

namespace hp {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Slots {
    std::vector<Slot> slots{Slot{}}; // slot 0 is the null handle
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
Slots& table() {
    static Slots t;
    return t;
}
} // namespace

Object::Object() {
    Slots& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    retireHandle();
}

void Object::retireHandle() {
    // An object may be retired before its destructor runs; this stops the slot from being freed
    // twice.
    if (handle_.index == 0) return;
    Slots& t = table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    // Once handle {5, 1} is retired, slot 5 next hands out {5, 2}, and the old handle resolves to
    // null.
    ++s.generation;
    t.free.push_back(handle_.index);
    --t.live;
    handle_ = {};
}

Object* Object::resolve(Handle h) {
    if (h.index == 0) return nullptr;
    const Slots& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

std::size_t Object::liveCount() {
    return table().live;
}

} // namespace hp
