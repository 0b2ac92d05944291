#pragma once
// The keys the game and the desktop controls read. Sources translate their own codes into these.
#include <cstddef>

namespace hp {

enum class Key {
    Unknown,
    Escape, ///< also the device back key and the gamepad's B and Back buttons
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
    Horn,   ///< H, the gamepad's Y: sounds the ship's horn
    Camera, ///< C, the gamepad's X: the next camera view
    Pause,  ///< P, the gamepad's Start: pauses the level and resumes it
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

} // namespace hp
