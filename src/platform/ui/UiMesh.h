#pragma once
// Turns a quad of the draw list into triangles, so a renderer needs no fill logic of its own:
// the whole quad, only the part its fill shows, or its disc or ring, turned about its pivot.
#include "platform/ui/UiDrawList.h"

#include <glm/vec2.hpp>
#include <vector>

namespace hp {

struct UiVertex {
    glm::vec2 position; ///< screen pixels, origin top left, y down
    glm::vec2 uv;       ///< (0, 0) at the sprite's top left, (1, 1) at its bottom right
    float alpha = 1.0f; ///< multiplies the quad's colour: 0 on the outside of a soft edge
};

class UiMesh {
  public:
    /// Appends the quad's visible part as triangles (three vertices each); nothing when the fill
    /// is empty.
    static void appendTriangles(const UiQuad& quad, std::vector<UiVertex>& out);
};

} // namespace hp
