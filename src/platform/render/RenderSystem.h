#pragma once
// Draws the scene at the engine's render step: every enabled Camera by depth with the enabled
// MeshRenderers, Lights, Sky and the active OceanSurface, each followed by the interface canvases drawn
// through it. At the end of the frame come the interface's overlay canvases and immediate-mode labels, then
// overlay() (filled during the frame); the frame is then shown and screenshots are written.
// With the null renderer nothing is drawn, and the cameras, things and lights are listed only
// when lastDrawList() asks.
#include "platform/render/Canvas2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Subsystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

class Buoyancy;
class Font;
class GameObject;
class GlContext;
class Renderer;
class ShoreTexture;
class Texture;
class UiPainter;
class UiSystem;

class RenderSystem : public Subsystem {
  public:
    /// `context` gives the frame size; without one (null renderer) frames are `headlessSize`.
    RenderSystem(Renderer& renderer, GlContext* context, std::filesystem::path assetDir,
                 glm::ivec2 headlessSize = {1280, 720});
    ~RenderSystem() override;

    Renderer& renderer() { return renderer_; }
    glm::ivec2 frameSize() const;
    /// The frame size without a context (a phone's screen in a headless test).
    void setHeadlessSize(glm::ivec2 size) { headlessSize_ = size; }

    /// 0 low (half the pixels each way, a coarser sea), 1 medium, 2 high (the full look).
    void setQuality(int quality);
    int quality() const { return quality_; }

    /// 2D drawing over the frame in screen pixels (top left origin); cleared after each frame.
    Canvas2D& overlay() { return overlay_; }
    /// An ocean surface for this frame only (submit it every frame before the render step).
    void submitOcean(const OceanDraw& ocean) { submittedOceans_.push_back(ocean); }
    /// A particle effect for this frame only, like submitOcean().
    void submitParticles(const ParticleDraw& particles) { submittedParticles_.push_back(particles); }
    /// Writes the next finished frame to `path` as a PNG; the outcome is logged.
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    /// "" after a screenshot was written, else what went wrong with the last one.
    const std::string& lastScreenshotError() const { return screenshotError_; }

    /// Draws the interface's canvases and labels with `font` over the 3D frame (under overlay()),
    /// gives it the screen size and the cameras' viewports. Null detaches it.
    void setInterface(UiSystem* ui, std::shared_ptr<const Font> font);

    /// A picture under the asset folder, loaded once; null (logged once) when it cannot be read.
    /// A repeating one is tiled over surfaces (and mip-mapped).
    std::shared_ptr<Texture> texture(std::string_view relativePath, bool repeat = false);

    /// The draw list of the frame last rendered (for tests and debug views). A renderer that
    /// draws nothing needs no list, so then the cameras, things and lights are listed only here,
    /// as they are at this call.
    const DrawList& lastDrawList();

    void render() override;
    void endFrame() override;
    /// After every other facility, the interface included: its labels of this frame are ready
    /// by the time endFrame() draws them.
    int order() const override { return 200; }

  private:
    void collect();
    void collectScene(); // cameras, things and lights

    Renderer& renderer_;
    GlContext* context_;
    std::filesystem::path assetDir_;
    glm::ivec2 headlessSize_;
    void addSea();
    void addHulls(OceanDraw& draw, glm::vec3 eye);

    DrawList list_;
    std::vector<PointLight> pointLights_; // this frame's candidates, reused
    std::vector<const Buoyancy*> hulls_;   // the same for the sea's hull marks
    std::vector<OceanDraw> submittedOceans_;
    std::vector<ParticleDraw> submittedParticles_;
    std::unique_ptr<Mesh> seaGrid_; // round grid kept under the main camera
    std::unique_ptr<ShoreTexture> shore_; // the level's surf along the shore
    float seaGridRadius_ = 0.0f;
    int quality_ = 2;
    Material seaMaterial_{ShaderKind::Lit};
    std::vector<const GameObject*> cameraObjects_; // beside list_.cameras, for camera canvases
    std::vector<std::size_t> cameraOrder_;
    Canvas2D overlay_;
    std::string screenshotPath_, screenshotError_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    // Sprite name -> texture, looked up without building strings in the steady frame.
    std::unordered_map<std::string, std::shared_ptr<Texture>, NameHash, std::equal_to<>> sprites_;
    UiSystem* ui_ = nullptr;
    std::shared_ptr<const Font> uiFont_;
    std::unique_ptr<UiPainter> painter_;
    Canvas2D uiCanvas_;
    bool frameOpen_ = false;
    // Frames before the renderer's warm-up starts (the first shows the splash at once), then
    // whether it has shader variants left to build ahead of their use.
    int warmUpWait_ = 1;
    bool warming_ = true;
    bool sceneListed_ = true; // false: collectScene() has not run for the last frame
};

} // namespace hp
