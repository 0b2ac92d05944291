#pragma once
// The keys the game and the desktop controls read. Sources translate their own codes into these.
#include <cstddef>

namespace hp {

enum class Key {
    Unknown,
    Escape, ///< also the device back key and the gamepad's B, Back and Start buttons
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right, ///< arrow keys; the gamepad's pad and left stick press them too
    Space,
    Return, ///< Return: also the gamepad's A button
    F11,
    F12,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

} // namespace hp
