/*
 * Builds a half-circle band as a triangle mesh and hands it to the object's mesh renderer, in
 * place of the mesh set before. New() lays out pairs of vertices along the arc and joins
 * neighbouring pairs with two triangles; vertexCount() reads the number of pairs back from the
 * mesh.
 */
#include "game/setpieces/GenerateRainbow.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hp {

const ClassInfo& GenerateRainbow::staticClass() {
    static const ClassInfo info = ClassBuilder<GenerateRainbow>("GenerateRainbow")
                                      .field("segments", &GenerateRainbow::segments)
                                      .method("New", &GenerateRainbow::New)
                                      .method("Main", &GenerateRainbow::Main);
    return info;
}

void GenerateRainbow::New() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    // A single point would also make segments - 1 zero in the divisions below.
    if (segments < 2) {
        renderer->setMesh(nullptr);
        return;
    }
    // Two vertices per point, inner and outer edge of the band, from horizon to horizon.
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    v.reserve(std::size_t(segments) * 2);
    for (int i = 0; i < segments; ++i) {
        // The last point lands on pi: with 3 segments the angles are 0, pi/2 and pi, and u runs 0,
        // 0.5, 1.
        const float a = 3.14159265f * float(i) / float(segments - 1);
        const glm::vec3 dir{std::cos(a), std::sin(a), 0.0f};
        const float u = float(i) / float(segments - 1);
        v.push_back({dir * (1.0f - kWidth), {0, 0, -1}, {u, 0}});
        v.push_back({dir, {0, 0, -1}, {u, 1}});
    }
    for (std::uint32_t i = 0; i + 1 < std::uint32_t(segments); ++i) {
        const std::uint32_t a = 2 * i;
        // Even indices are inner and odd ones outer: i = 1 joins vertices 2 to 5 as triangles
        // 2-3-4 and 3-5-4.
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    auto mesh = std::make_shared<Mesh>(std::move(v), std::move(idx));
    mesh->orientToNormals();
    renderer->setMesh(std::move(mesh));
}

int GenerateRainbow::vertexCount() const {
    const auto* renderer = gameObject().getComponent<MeshRenderer>();
    const Mesh* m = renderer ? renderer->meshData() : nullptr;
    return m ? int(m->vertices().size() / 2) : 0;
}

} // namespace hp
