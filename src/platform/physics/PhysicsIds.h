#pragma once
#include <cstdint>

namespace hp {

/// Handles into a PhysicsWorld. A handle stays unique until the step after its removal.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;

inline constexpr BodyId kNoBody = 0xffffffffu;
inline constexpr ColliderId kNoCollider = 0xffffffffu;

/// Collision layers are 0..31; which pairs meet is a matrix on the world (all by default).
inline constexpr int kLayerCount = 32;

} // namespace hp
