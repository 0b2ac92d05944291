#pragma once
// The level's shore field (water/ShoreField.h) as a texture for the sea's surf: built from the
// static meshes the main camera sees the first time a level's sea is drawn, then kept for it.
#include "platform/render/Texture.h"
#include "platform/runtime/Object.h"

#include <glm/vec4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace hp {

struct OceanDraw;
class OceanSurface;

class ShoreTexture {
  public:
    /// Points `draw` at the field of `sea`'s level for an eye at `eye`: nothing when the level
    /// has no shore or none lies near enough for its surf to cover a pixel.
    void attach(OceanDraw& draw, const OceanSurface& sea, glm::vec3 eye);

  private:
    Handle sea_{};
    double sceneStart_ = -1.0;
    std::unique_ptr<Texture> texture_;
    glm::vec4 rect_{0.0f};
    std::vector<glm::vec2> coast_; // shore points, one in each patch of kPatch metres
};

} // namespace hp
