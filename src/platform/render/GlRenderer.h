#pragma once
// The OpenGL 3.3 core backend. A frame is drawn straight into the window when it has a depth
// buffer and the render scale is 1; otherwise into an offscreen framebuffer, copied (and scaled)
// to the window at endFrame(). readPixels() reads whichever holds the frame. Meshes and textures are uploaded on first use and again when their revision moves;
// copies unused for a few seconds of frames are freed.
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace hp {

class GlRenderer final : public Renderer {
  public:
    /// Needs `context` current on this thread for the renderer's whole life.
    static std::unique_ptr<GlRenderer> create(GlContext& context, std::string* error = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void beginFrame(glm::ivec2 size) override;
    void drawScene(const DrawList& list) override;
    void drawCamera(const DrawList& list, std::size_t camera) override;
    void drawCanvas(const Canvas2D& canvas) override;
    void endFrame() override;
    void finish() override;
    bool readPixels(Picture& out) override;
    const char* backendName() const override { return "gl"; }
    void setRenderScale(float scale) override;
    void setDetailTextures(bool on) override;
    void setShadows(bool on) override;
    bool warmUp(int budget) override;

    /// GL_RENDERER of the context ("llvmpipe (LLVM 15.0.6, 256 bits)"), for logs.
    std::string deviceName() const;

  private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hp
