#pragma once
// GPU copies of meshes and textures for the GL backend, keyed by resource id: uploaded on first
// use and again when the revision moves, freed after a few seconds of frames unused. Internal to
// the backend (includes GL headers); needs the context current for its whole life.
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/vec3.hpp>
#include <unordered_map>

namespace hp {

class Mesh;
class Texture;

class GlResourceCache {
  public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 center{0.0f}; ///< a sphere round the vertices, for culling
        float radius = 0.0f;
        std::uint32_t revision = 0;
        std::uint64_t lastFrame = 0;
    };

    GlResourceCache();
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    /// The mesh's vertex array, current with its geometry.
    const GpuMesh& mesh(const Mesh& mesh);
    /// The texture's GL name; a white pixel for null or an empty picture.
    GLuint texture(const Texture* texture);
    /// The white pixel that stands in for no texture.
    GLuint white() const { return white_; }
    /// Counts a frame and, now and then, frees what has not been used for a while.
    void nextFrame();

  private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace hp
