#pragma once
// Turns a quad of the draw list into triangles, so a renderer needs no fill logic of its own:
// the whole quad, or only the part its fill shows, turned about its pivot.
#include "ui/UiDrawList.h"

#include <glm/vec2.hpp>
#include <vector>

namespace hp {

struct UiVertex {
    glm::vec2 position; ///< screen pixels, origin top left, y down
    glm::vec2 uv;       ///< (0, 0) at the sprite's top left, (1, 1) at its bottom right
};

class UiMesh {
  public:
    /// Appends the quad's visible part as triangles (three vertices each); nothing when the fill
    /// is empty.
    static void appendTriangles(const UiQuad& quad, std::vector<UiVertex>& out);
};

} // namespace hp
