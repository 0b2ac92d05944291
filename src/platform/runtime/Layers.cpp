/*
 * Maps layer numbers to names and back through one fixed table indexed by number.
 */
#include "platform/runtime/Layers.h"

#include <array>

namespace hp {

namespace {
constexpr std::array<std::string_view, Layers::kCount> kNames{
    "Default", "TransparentFX", "Ignore Raycast", "",     "Water",   "UI", "",
    "",        "Radar",         "Invisible",      "Ship", "Effects",
};
} // namespace

int Layers::fromName(std::string_view name) {
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::name(int layer) {
    return layer >= 0 && layer < kCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}

} // namespace hp
