#pragma once
// The level's shore field (water/ShoreField.h) as a texture for the sea's surf: built from the
// static meshes the main camera sees the first time a level's sea is drawn, then kept for it.
#include "platform/render/Texture.h"
#include "platform/runtime/Object.h"

#include <glm/vec4.hpp>
#include <memory>

namespace hp {

struct OceanDraw;
class OceanSurface;

class ShoreTexture {
  public:
    /// Points `draw` at the field of `sea`'s level (nothing when the level has no shore).
    void attach(OceanDraw& draw, const OceanSurface& sea);

  private:
    Handle sea_{};
    double sceneStart_ = -1.0;
    std::unique_ptr<Texture> texture_;
    glm::vec4 rect_{0.0f};
};

} // namespace hp
