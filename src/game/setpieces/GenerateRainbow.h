#pragma once
// A rainbow drawn as a line: the arc of `segments` points on the object's mesh renderer, a
// ribbon of unit radius in the object's x-y plane (the object's scale sets its size). Nothing in
// the game calls it; a scene may, by name.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class GenerateRainbow : public Behaviour {
    HP_CLASS(GenerateRainbow)
  public:
    // Authored.
    int segments = 0; ///< points of the line, typically 20 to 60

    /// Sets the line's point count to `segments` (fewer than two draws nothing).
    void New();
    /// Does nothing.
    void Main() {}

    /// Points of the line on the object now (0 before New or without a mesh renderer).
    int vertexCount() const;

    static constexpr float kWidth = 0.08f; ///< of the ribbon, in radii
};

} // namespace hp
