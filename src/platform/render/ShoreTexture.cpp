/*
 * Builds a distance-to-shore texture from a level's still meshes and hands it to the sea's draw
 * data when the eye is near a coast. The costly build runs only when the sea or the scene start
 * time changes; other calls just measure the distance to the stored coast points. Texture,
 * rectangle and points come from the same field and have to be replaced together.
 */
#include "platform/render/ShoreTexture.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/ShoreField.h"

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

namespace hp {

namespace {
constexpr float kPatch = 16.0f; // metres
constexpr float kFar = 220.0f;  // metres from the eye (plus a patch) past which no surf shows

// Ships, buoys and whatever else moves leave no shore behind.
bool moves(const GameObject& go) {
    // Parents count too, so a mesh hung under a floating or physics-driven object is left out with
    // it.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.getComponent<Rigidbody>() || g.getComponent<Buoyancy>()) return true;
    }
    return false;
}
} // namespace

void ShoreTexture::attach(OceanDraw& draw, const OceanSurface& sea, glm::vec3 eye) {
    const double sceneStart = sea.engine().time().sceneStart;
    // The key is stored before building, so a level that turns out to have no shore is not scanned
    // again on each call.
    if (sea.handle() != sea_ || sceneStart != sceneStart_) {
        sea_ = sea.handle();
        sceneStart_ = sceneStart;
        texture_.reset();
        coast_.clear();
        const auto started = std::chrono::steady_clock::now();
        const Camera* eye = Camera::main();
        // This eye is the main camera and hides the position parameter inside the block; with no
        // camera, all 32 layers count.
        const std::uint32_t seen = eye ? eye->view({1, 1}).layerMask : 0xffffffffu;
        ShoreField field(sea.transform().position().y, sea.extent);
        for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
            if (!r->isActiveAndEnabled() || !r->meshData()) continue;
            const GameObject& go = r->gameObject();
            // The range test comes first because shifting a 32-bit value by a negative amount or
            // by 32 or more is undefined.
            if (go.layer() < 0 || go.layer() >= 32 || !((seen >> go.layer()) & 1u) || moves(go)) continue;
            const glm::mat4 m = go.transform().localToWorldMatrix();
            const std::vector<Vertex>& v = r->meshData()->vertices();
            const std::vector<std::uint32_t>& ix = r->meshData()->indices();
            for (std::size_t i = 0; i + 2 < ix.size(); i += 3)
                field.addTriangle(glm::vec3(m * glm::vec4(v[ix[i]].position, 1.0f)),
                                  glm::vec3(m * glm::vec4(v[ix[i + 1]].position, 1.0f)),
                                  glm::vec3(m * glm::vec4(v[ix[i + 2]].position, 1.0f)));
        }
        field.build();
        if (!field.empty()) {
            const std::vector<std::uint8_t> bytes = field.bytes();
            Picture p(field.width(), field.height());
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // The sea shader multiplies red by 32 to get metres, so 0 is the shore itself and
                // 255 is 32 m.
                p.rgba[4 * i] = p.rgba[4 * i + 1] = p.rgba[4 * i + 2] = bytes[i];
                p.rgba[4 * i + 3] = 255;
            }
            texture_ = std::make_unique<Texture>(std::move(p));
            // One point a patch, enough to tell how far the nearest shore is.
            const int step = std::max(1, static_cast<int>(kPatch / field.cell()));
            // With 2 m cells the step is 8 cells, or 16 m; cells wider than a patch still give a
            // step of 1, so the loops advance.
            for (int y = 0; y < field.height(); y += step)
                for (int x = 0; x < field.width(); x += step) {
                    // One cell of value 0 makes the whole patch shore and ends its search; the min
                    // calls cut patches off at the field's edge.
                    bool shore = false;
                    for (int v = y; v < std::min(y + step, field.height()) && !shore; ++v)
                        for (int u = x; u < std::min(x + step, field.width()) && !shore; ++u)
                            shore = bytes[static_cast<std::size_t>(v) * static_cast<std::size_t>(field.width()) +
                                          static_cast<std::size_t>(u)] == 0;
                    // Stores the patch's middle in world x and z: at x = 8 with a step of 8 and 2
                    // m cells, that is (8 + 4) * 2 = 24 m from the corner.
                    if (shore)
                        coast_.push_back(field.origin() + (glm::vec2(x, y) + 0.5f * static_cast<float>(step)) * field.cell());
                }
            const glm::vec2 size = glm::vec2(field.width(), field.height()) * field.cell();
            rect_ = glm::vec4(field.origin(), 1.0f / size.x, 1.0f / size.y);
            log().info("shore field {}x{} of {:.1f} m cells in {:.0f} ms", field.width(), field.height(), field.cell(),
                       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
    }
    // Past a couple of hundred metres the band is thinner than a pixel seen from a deck: the sea
    // is drawn without it, which saves its cost over the whole sea on open water.
    float nearest = kFar * kFar;
    // Squared distances spare a root; with no coast points, nearest stays at the limit and the
    // test below fails.
    for (const glm::vec2& c : coast_) {
        const glm::vec2 d = c - glm::vec2(eye.x, eye.z);
        nearest = std::min(nearest, glm::dot(d, d));
    }
    // The draw only borrows the texture, which lives until the next rebuild resets it.
    draw.shore = nearest < kFar * kFar ? texture_.get() : nullptr;
    draw.shoreRect = rect_;
}

} // namespace hp
