#pragma once
// Draws a mesh at its object's transform with the renderer's own material. The authored fields
// build mesh and material at awake; after that the game changes colours by property name
// (material().setColor("_TintColor", c)) or swaps the mesh with setMesh(). The object's layer
// decides which cameras see it.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneFields.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace hp {

class MeshRenderer : public Behaviour {
    HP_CLASS(MeshRenderer)
  public:
    // Authored
    PrimitiveName mesh; ///< "Cube", "Hull", ... or a model file "meshes/NAME.mesh"
    ShaderKind shader = ShaderKind::Lit;
    Color color{1.0f};                 ///< the material's "_Color"
    std::vector<ColorProperty> colors; ///< further named colours ("_TintColor", "_Tint")
    std::string texture;               ///< picture under assets/, "" for none
    std::string detail;                ///< greyscale detail texture under assets/, tiled; "" for none
    float detailScale = 2.0f;          ///< metres one tile of the detail covers
    int renderQueue = 0;               ///< order among transparent things at the same distance
    bool parentLayer = false;          ///< draw on the parent object's layer: a part of a marker
                                       ///< that is shown and hidden by moving the marker's layer

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    const Mesh* meshData() const { return mesh_.get(); }
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    /// Replaces the mesh (a baked model, say); null draws nothing.
    void setMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }

    /// Enabled renderers whose object is active, in the order they were enabled.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    MeshRenderer();
    ~MeshRenderer() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    Material material_;
};

} // namespace hp
