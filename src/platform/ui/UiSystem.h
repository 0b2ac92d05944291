#pragma once
// The interface: screen size, canvases, pointer routing, the desktop stand-in keys, widget steps,
// the draw list for the renderer and the immediate-mode labels.
//
// Where it runs in the frame (see Engine::frame()):
//  - step 1, after the input subsystems (order kOrder): lay the canvases out, deliver the pointer
//    events queued since the last frame, then step the widgets (wheel spring-back, keys) by the
//    frame's real time. Handlers thus run before this frame's starts and updates, and a scene
//    load they request takes effect in step 2 of the same frame.
//  - step 8: drawList() lays out again and lists what to draw, once per frame, for whichever of
//    the renderer or this system asks first; when nothing draws the list, this step only lays out.
//  - step 9: the labels drawn in this frame's immediate-mode pass become labels().
// Install it before loading scenes: canvases and widgets register when they are enabled.
#include "platform/runtime/Object.h"
#include "platform/runtime/Subsystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphic;
class SteeringWheel;
class Transform;

class UiSystem : public Subsystem {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kOrder = 100; ///< after input subsystems, which use lower orders

    explicit UiSystem(Engine& engine);
    /// Leaves the engine; widgets still alive then carry on without it.
    ~UiSystem() override;

    // Screen ------------------------------------------------------------------------------------

    /// Pixels; canvases follow at the next layout.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    /// Where a camera draws, in pixels with the origin bottom left; false: the whole screen.
    /// The renderer installs it; without one every camera canvas covers the screen.
    using CameraViewport = std::function<bool(const GameObject& camera, UiRect& pixels)>;
    void setCameraViewport(CameraViewport source) { viewport_ = std::move(source); }
    UiRect canvasPixelRect(const GameObject* camera) const;

    // Input entry points (the input layer calls these) ------------------------------------------

    /// Screen pixels, origin bottom left, y up; finger ids are the input layer's (mouse: 0).
    void pointerDown(int id, glm::vec2 screen) { events_.pointerDown(id, screen); }
    void pointerMove(int id, glm::vec2 screen) { events_.pointerMove(id, screen); }
    void pointerUp(int id, glm::vec2 screen) { events_.pointerUp(id, screen); }
    /// Desktop stand-ins for touch: W/S and Up/Down move the throttle lever, A/D and
    /// Left/Right turn the wheel, through the widgets themselves.
    void setKeyHeld(UiKey key, bool held);
    /// x: Horizontal (D/Right +1, A/Left -1); y: Vertical (W/Up +1, S/Down -1).
    glm::vec2 keyAxes() const;

    /// Lays out, delivers queued pointer events and steps the widgets by `dt` real seconds (what
    /// step 1 of the frame does).
    void processInput(float dt);
    EventSystem& events() { return events_; }
    /// The topmost pointer-target graphic's object under a screen point, or null.
    GameObject* hitTest(glm::vec2 screen);

    // Widgets the game reads -------------------------------------------------------------------

    /// The most recently enabled steering wheel (one per scene), or null.
    SteeringWheel* steeringWheel() const;
    /// Its value, -1 .. 1 positive to starboard; 0 without a wheel.
    float steeringWheelValue() const;

    // Drawing ----------------------------------------------------------------------------------

    /// Puts every element of every enabled canvas where its anchors say.
    void layout();
    /// Lays out and lists what to draw now (tests and tools).
    void buildDrawList(UiDrawList& out);
    /// This frame's list, built on first use in the frame.
    const UiDrawList& drawList();
    /// Whether something draws the list each frame (the default). Without that the render step
    /// only lays out, and the list is built when asked for.
    void setDrawListWanted(bool wanted) { drawListWanted_ = wanted; }

    /// Adds an immediate-mode label (top-left origin pixels); see Gui::label.
    void label(UiRect rect, std::string_view text, const GuiStyle& style);
    /// The labels of the last finished immediate-mode pass.
    std::span<const UiText> labels() const { return {front_.items.data(), front_.count}; }

    // Registration (canvases and widgets call these when enabled and disabled) ------------------

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addStepper(Component& widget);
    void removeStepper(Component& widget);

    // Subsystem
    void pollInput() override;
    void render() override;
    void endFrame() override;
    void sceneUnloading() override { events_.reset(); }
    void sceneLoaded() override { layout(); }
    int order() const override { return kOrder; }

  private:
    struct Labels {
        std::vector<std::string> texts;
        std::vector<UiText> items;
        std::size_t count = 0;
    };
    void orderCanvases();
    /// Visits an active subtree parents first, handing each node its rectangle in its own space
    /// and its local-to-world matrix, worked out from its parent's on the way down.
    template <class Fn>
    void walk(Transform& t, const UiRect& parentRect, const glm::mat4& parentWorld, bool layout, Fn& fn);
    template <class Fn> void walkCanvas(Canvas& c, bool layout, Fn& fn);
    /// The layout part of walk alone: no matrices, one look through each object's components.
    void layOut(Transform& t, const UiRect& parentRect);
    UiPlacement placementOf(const glm::mat4& world, const UiRect& local) const;

    Engine& engine_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    CameraViewport viewport_;
    EventSystem events_;
    bool keys_[8] = {};

    std::vector<Canvas*> canvases_; // in order of enabling
    std::vector<Canvas*> ordered_;  // in drawing order
    std::vector<Component*> steppers_;
    std::vector<Ref<Component>> stepping_;

    UiDrawList list_;
    std::int64_t listFrame_ = -1;
    bool drawListWanted_ = true;
    Labels front_, back_;
};

} // namespace hp
