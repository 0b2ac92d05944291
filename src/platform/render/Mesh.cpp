/*
 * Builds and edits triangle lists in memory and keeps the id and revision by which a GPU copy can
 * be matched to them. Constructing or copy-constructing a mesh takes a fresh id, while copy
 * assignment, assign, append and orientToNormals keep the id and raise the revision through
 * touch(). Indices are taken in threes and point into the mesh's own vertex list. The two bounds
 * methods scan the vertices at every call.
 */
#include "platform/render/Mesh.h"

#include "platform/render/ResourceId.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace hp {

Mesh::Mesh() : id_(nextResourceId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextResourceId()) {}

// A copy is a different piece of geometry as far as the GPU cache is concerned.
Mesh::Mesh(const Mesh& other) : vertices_(other.vertices_), indices_(other.indices_), id_(nextResourceId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices_ = other.vertices_;
        indices_ = other.indices_;
        touch();
    }
    return *this;
}

void Mesh::assign(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    touch();
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 4 vertices already here, the other mesh's index 2
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs a transform whose 3x3 part can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    for (const Vertex& v : other.vertices_) {
        Vertex t = v;
        t.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        t.normal = glm::normalize(normalMatrix * v.normal);
        vertices_.push_back(t);
    }
    // A mirroring transform turns the winding inside out; orient again afterwards.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    indices_.reserve(indices_.size() + other.indices_.size());
    // The bound leaves out an incomplete last triangle: of 7 indices, 6 are copied.
    for (size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
        indices_.push_back(base + other.indices_[i]);
        indices_.push_back(base + other.indices_[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + other.indices_[mirrored ? i + 1 : i + 2]);
    }
    touch();
}

void Mesh::orientToNormals() {
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vertex& a = vertices_[indices_[i]];
        const Vertex& b = vertices_[indices_[i + 1]];
        const Vertex& c = vertices_[indices_[i + 2]];
        // In left-handed axes a face is clockwise from outside when the plain cross product
        // of its edges points outward.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the normals are summed without averaging. A triangle with no
        // area gives 0 and keeps its order.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(indices_[i + 1], indices_[i + 2]);
    }
    touch();
}

glm::vec3 Mesh::boundsMin() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const Vertex& v : vertices_)
        m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (vertices_.empty()) return glm::vec3(0.0f);
    // lowest() is the most negative float; min() is the smallest positive normal one and would be
    // wrong for a mesh lying wholly below zero.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices_)
        m = glm::max(m, v.position);
    return m;
}

} // namespace hp
