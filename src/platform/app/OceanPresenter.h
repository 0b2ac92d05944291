#pragma once
// Hands the active ocean surface to the renderer each frame: the same waves the hulls float on,
// on a round grid centred under the main camera.
#include <memory>

#include "render/Material.h"
#include "render/Mesh.h"
#include "runtime/Subsystem.h"

namespace hp {

class Engine;
class RenderSystem;

class OceanPresenter : public Subsystem {
public:
    OceanPresenter(Engine& engine, RenderSystem& render) : engine_(engine), render_(render) {}

    void render() override;
    int order() const override { return 50; } // before the render system draws (100)

private:
    Engine& engine_;
    RenderSystem& render_;
    std::unique_ptr<Mesh> grid_;
    float gridRadius_ = 0.0f;
    Material material_{ShaderKind::Lit};
};

} // namespace hp
