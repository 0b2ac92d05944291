/*
 * Turns a renderer's authored fields into a mesh and a material, and keeps the list of enabled
 * renderers. awake() does the building once; onEnable() and onDisable() then add the renderer to
 * the shared list and take it out. The constructor and destructor report to the same list
 * separately from that.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"

namespace hp {

namespace {
// Created on first use, so it exists by the time the first renderer's constructor reaches it.
EnabledList<MeshRenderer>& list() {
    static EnabledList<MeshRenderer> l;
    return l;
}
} // namespace

const ClassInfo& MeshRenderer::staticClass() {
    static const ClassInfo info = ClassBuilder<MeshRenderer>("MeshRenderer")
                                      .field("mesh", &MeshRenderer::mesh)
                                      .field("shader", &MeshRenderer::shader)
                                      .field("color", &MeshRenderer::color)
                                      .field("colors", &MeshRenderer::colors)
                                      .field("texture", &MeshRenderer::texture)
                                      .field("detail", &MeshRenderer::detail)
                                      .field("detailScale", &MeshRenderer::detailScale)
                                      .field("renderQueue", &MeshRenderer::renderQueue)
                                      .field("parentLayer", &MeshRenderer::parentLayer);
    return info;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return list().items();
}

MeshRenderer::MeshRenderer() {
    list().made();
}
MeshRenderer::~MeshRenderer() {
    list().gone();
}

void MeshRenderer::awake() {
    // A mesh given through setMesh() before awake is kept; otherwise a loaded model file comes
    // before a built-in shape looked up by name.
    if (!mesh_) mesh_ = mesh.file ? mesh.file : primitives::byName(mesh.name);
    material_ = Material(shader, color);
    // Applied in order, so when two entries share a name the later value stands.
    for (const ColorProperty& p : colors)
        material_.setColor(p.name, p.value);
    material_.renderQueue = renderQueue;
    // Without a render system the pictures are skipped, and the mesh, colours and draw order are
    // still set.
    if (auto* system = engine().subsystem<RenderSystem>()) {
        if (!texture.empty()) material_.setTexture(system->texture(texture));
        if (!detail.empty()) material_.setDetail(system->texture(detail, true), detailScale);
    }
}

void MeshRenderer::onEnable() {
    list().add(this);
}
void MeshRenderer::onDisable() {
    list().remove(this);
}

} // namespace hp
