/*
 * Flattens the engine's object tree into a list of paths, sorts it and feeds names, flags,
 * component values and store values byte by byte into one running hash. The result depends on the
 * order of the add() calls, so moving, adding or dropping one changes the hash and breaks
 * comparison with hashes saved in run logs.
 */
#include "platform/app/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hp {

namespace {
struct Entry {
    std::string path;
    GameObject* object;
};

// Lists the children depth first, each parent before its own children, and does not skip inactive
// ones.
void collect(Transform& t, const std::string& parent, std::vector<Entry>& out) {
    std::unordered_map<std::string, int> seen;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& go = t.child(i)->gameObject();
        // Counts equal names among these siblings only: three children called Buoy become Buoy,
        // Buoy#1 and Buoy#2.
        const int k = seen[go.name()]++;
        std::string path = parent + "/" + go.name() + (k ? "#" + std::to_string(k) : "");
        out.push_back({path, &go});
        collect(go.transform(), path, out);
    }
}
} // namespace

// The order of xor before multiply is what makes this FNV-1a; swapped, it would give other hashes.
void StateHash::add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        h_ ^= p[i];
        h_ *= 0x100000001b3ull;
    }
}

void StateHash::add(std::string_view s) {
    // The length goes first so that "ab" then "c" differs from "a" then "bc". The cast picks the
    // 64-bit overload; a plain size_t would be ambiguous between the numeric ones.
    add(static_cast<std::int64_t>(s.size()));
    add(s.data(), s.size());
}

std::uint64_t StateHash::of(Engine& engine) {
    StateHash h;
    h.add(engine.scenes().activeName());
    h.add(static_cast<std::int64_t>(engine.time().frameCount));
    h.add(engine.time().unscaledTime);

    std::vector<Entry> objects;
    std::unordered_map<std::string, int> seen;
    for (GameObject* root : engine.roots()) {
        const int k = seen[root->name()]++;
        std::string path = root->name() + (k ? "#" + std::to_string(k) : "");
        objects.push_back({path, root});
        collect(root->transform(), path, objects);
    }
    // Makes the hash independent of the order of differently named siblings. Should two paths be
    // equal, the stable sort keeps them in tree order.
    std::stable_sort(objects.begin(), objects.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    auto vec = [&h](auto v) {
        for (int i = 0; i < v.length(); ++i) h.add(v[i]);
    };
    for (const Entry& e : objects) {
        h.add(e.path);
        h.add(static_cast<std::int64_t>(e.object->activeSelf()));
        if (const auto* body = e.object->getComponent<Rigidbody>()) {
            vec(body->position());
            vec(body->rotation());
            vec(body->velocity());
            vec(body->angularVelocity());
        }
        if (const auto* image = e.object->getComponent<Image>()) h.add(image->fillAmount());
        if (const auto* text = e.object->getComponent<Text>()) h.add(text->text());
        if (const auto* slider = e.object->getComponent<Slider>()) h.add(slider->value());
    }
    for (std::string_view key : kStoreKeys) {
        h.add(key);
        h.add(static_cast<std::int64_t>(GameStore::getInt(key)));
    }
    return h.value();
}

// Zero padding keeps the number at sixteen digits, as in the log's run line.
std::string StateHash::line(std::uint64_t hash) {
    char b[40];
    std::snprintf(b, sizeof b, "state hash: %016llx", static_cast<unsigned long long>(hash));
    return b;
}

} // namespace hp
