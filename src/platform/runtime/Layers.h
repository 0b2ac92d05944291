#pragma once
// Named object layers. Cameras and physics select layers by number; content names them.
#include <string_view>

namespace hp {

struct Layers {
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Radar = 8;
    static constexpr int Invisible = 9;

    /// The layer's number, or -1 when no layer has this name.
    static int fromName(std::string_view name);
    /// The layer's name ("" for an unnamed number).
    static std::string_view name(int layer);
    /// Bit mask of one layer.
    static constexpr unsigned mask(int layer) { return 1u << layer; }
};

} // namespace hp
