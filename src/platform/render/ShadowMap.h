#pragma once
// The sun's shadow for the GL backend: one depth map seen from the sun, fitted to a sphere round
// the near part of the main view (where a shadow can be made out at all) and drawn each frame
// from the lit, opaque things of ship and set-piece size inside it. The lit mesh shaders of the
// things it reaches look it up with one filtered compare (a 2x2 PCF); the sea keeps the hull
// pass's own shadows, which cost no lookup. Internal to the backend.
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

namespace hp {

struct CameraView;
struct DrawList;
class GlResourceCache;

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// A square map of `size` texels; false with a one-line reason when GL refuses it.
    bool init(int size, std::string& error);
    /// Fits the map to `camera` and draws the casters of `list` into it; false (nothing drawn)
    /// when the frame has no sun, or only a faint one. Leaves its own framebuffer bound.
    bool render(const DrawList& list, const CameraView& camera, GlResourceCache& cache);

    /// Whether a sphere (`center`, `radius` in model space) placed by `model` lies where this
    /// frame's map can shadow it: only those things pay for the lookup.
    bool reaches(glm::vec3 center, float radius, const glm::mat4& model) const { return box_.sees(center, radius, model); }

    GLuint texture() const { return depth_; }
    GLuint casterProgram() const { return program_.id(); }
    /// World position to the map's uv (xy) and depth (z), all in [0, 1] inside it.
    const glm::mat4& matrix() const { return matrix_; }
    /// Metres a texel spans: receivers look up their shadow that far out along their normal.
    float texel() const { return texel_; }

  private:
    struct Caster {
        const void* mesh; // the GpuMesh, for grouping
        glm::mat4 model;
    };
    int size_ = 0;
    GLuint fbo_ = 0, depth_ = 0, vbo_ = 0;
    GlProgram program_;
    GLint viewProjLoc_ = -1;
    std::size_t capacity_ = 0;
    glm::mat4 matrix_{1.0f};
    Frustum box_{glm::mat4(1.0f)};
    float texel_ = 0.0f;
    std::vector<Caster> casters_;
    std::vector<glm::mat4> models_;
};

} // namespace hp
