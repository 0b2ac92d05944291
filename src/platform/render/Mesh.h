#pragma once
// Triangle geometry on the CPU side. Triangles are wound clockwise seen from outside (the
// left-handed convention); the GL backend uploads a mesh on first use and after touch().
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hp {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    /// Multiplies the material's colour: paint and baked shading of a model, white elsewhere.
    glm::u8vec4 color{255};
};

class Mesh {
  public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    /// Replaces the geometry.
    void assign(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Adds `other` moved by `transform` (normals follow the inverse transpose).
    void append(const Mesh& other, const glm::mat4& transform);
    /// Flips triangles whose winding disagrees with their vertex normals, so every face is
    /// clockwise seen from the side its normals point to.
    void orientToNormals();
    /// Call after changing the geometry in place so the GPU copy is refreshed.
    void touch() { ++revision_; }

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    std::uint64_t id() const { return id_; }
    std::uint32_t revision() const { return revision_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    std::uint32_t revision_ = 1;
};

} // namespace hp
