#pragma once
// Headless runs without any GL: every call is accepted and nothing is drawn.
#include "platform/render/Renderer.h"

namespace hp {

class NullRenderer final : public Renderer {
  public:
    void beginFrame(glm::ivec2) override {}
    void drawScene(const DrawList&) override {}
    void drawCamera(const DrawList&, std::size_t) override {}
    void drawCanvas(const Canvas2D&) override {}
    void endFrame() override {}
    void finish() override {}
    bool readPixels(Picture&) override { return false; }
    const char* backendName() const override { return "null"; }
    bool drawsPixels() const override { return false; }
};

} // namespace hp
