#pragma once
// What the game layer drives once per frame:
//   beginFrame(size); drawScene(list); drawCanvas(hud); endFrame();
// The GL backend draws into its own framebuffer (so a frame can be read back at any time) and
// shows it in the window at endFrame(); the null backend does nothing, for runs without GL.
#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace hp {

struct DrawList;
class Canvas2D;
class GlContext;
struct Picture;

class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Starts a frame of `size` pixels (the context's drawable size).
    virtual void beginFrame(glm::ivec2 size) = 0;
    /// Draws every camera of `list`, lowest depth first, each into its viewport.
    virtual void drawScene(const DrawList& list) = 0;
    /// Draws only camera `camera` of `list` (an index into list.cameras), for callers that put
    /// something between cameras, such as an interface canvas drawn through one of them.
    virtual void drawCamera(const DrawList& list, std::size_t camera) = 0;
    /// Draws the 2D pass over everything drawn so far this frame.
    virtual void drawCanvas(const Canvas2D& canvas) = 0;
    /// Shows the frame (window) or waits for it to be drawn (offscreen).
    virtual void endFrame() = 0;
    /// Waits for the GPU to finish (an offscreen endFrame() already does).
    virtual void finish() = 0;
    /// The last frame's pixels, top row first; false when this backend has none.
    virtual bool readPixels(Picture& out) = 0;
    virtual const char* backendName() const = 0;
    /// False for a renderer that draws nothing: the frame's 2D painting can be skipped.
    virtual bool drawsPixels() const { return true; }
    /// Draws frames at `scale` (0.25..1) of the size asked for and stretches them to the window:
    /// fewer pixels to fill on a weak machine. Screenshots keep the drawn size.
    virtual void setRenderScale(float) {}
    /// Whether materials' detail textures are drawn (the low setting leaves them out).
    virtual void setDetailTextures(bool) {}
    /// Whether the sun casts shadows and the sea shows surf along the shore (the low setting
    /// leaves both out).
    virtual void setShadows(bool) {}
    /// Between beginFrame() and the frame's first draw: draws up to `budget` of the backend's
    /// shader and render-state combinations out of sight, so a later frame that first uses them
    /// pays no compile time. Whether any are left (0 only asks).
    virtual bool warmUp(int /*budget*/) { return false; }
};

/// The GL 3.3 backend on `context`, which must stay alive and current on this thread; null with a
/// one-line reason in `error` when the shaders or the framebuffer cannot be made.
std::unique_ptr<Renderer> makeGlRenderer(GlContext& context, std::string* error = nullptr);
/// The backend that draws nothing.
std::unique_ptr<Renderer> makeNullRenderer();

} // namespace hp
