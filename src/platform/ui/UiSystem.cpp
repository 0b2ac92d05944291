/*
 * Runs the interface's share of a frame: it lays out the canvases, dispatches pointer events,
 * steps the widgets that move on their own and collects what is to be drawn. Canvases and steppers
 * are kept in registration order; layout, drawing and hit testing first sort the canvases into
 * ordered_, then go from parent to child. processInput() lays out before dispatching, so events
 * meet current rectangles. The draw list is cached by frame count, while labels are written to a
 * back buffer that endFrame() swaps to the front.
 */
#include "platform/ui/UiSystem.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiStepper.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hp {

// Room for a level's widgets, so one shown mid-level takes no heap.
UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {
    steppers_.reserve(64);
    stepping_.reserve(64);
}

UiSystem::~UiSystem() {
    // Widgets that outlive the system (the engine goes after it) must not reach it.
    for (Canvas* c : canvases_)
        c->ui_ = nullptr;
    engine_.removeSubsystem(*this);
}

void UiSystem::setScreenSize(int width, int height) {
    // Zero or negative sizes become 1, so both dimensions stay positive.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

UiRect UiSystem::canvasPixelRect(const GameObject* camera) const {
    UiRect r{0.0f, 0.0f, float(width_), float(height_)};
    if (camera && viewport_) {
        UiRect v;
        // The whole screen remains the answer when the callback returns false for this camera.
        if (viewport_(*camera, v)) r = v;
    }
    return r;
}

void UiSystem::setKeyHeld(UiKey key, bool held) {
    keys_[static_cast<int>(key)] = held;
}

glm::vec2 UiSystem::keyAxes() const {
    // Two keys for the same direction count once, and opposite directions cancel: W with Up gives
    // 1, W with S gives 0.
    auto on = [this](UiKey a, UiKey b) { return keys_[int(a)] || keys_[int(b)] ? 1.0f : 0.0f; };
    return {on(UiKey::D, UiKey::Right) - on(UiKey::A, UiKey::Left),
            on(UiKey::W, UiKey::Up) - on(UiKey::S, UiKey::Down)};
}

// Registration ---------------------------------------------------------------------------------

void UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    ordered_.reserve(canvases_.capacity()); // so ordering them takes no heap
}

void UiSystem::removeCanvas(Canvas& c) {
    std::erase(canvases_, &c);
}

void UiSystem::addStepper(Component& widget) {
    if (std::find(steppers_.begin(), steppers_.end(), &widget) == steppers_.end())
        steppers_.push_back(&widget);
    // Matching the capacity here keeps the copy made in processInput() from allocating.
    stepping_.reserve(steppers_.capacity());
}

void UiSystem::removeStepper(Component& widget) {
    std::erase(steppers_, &widget);
}

SteeringWheel* UiSystem::steeringWheel() const {
    // Searched from the back, so the wheel added last wins when there are several.
    for (auto it = steppers_.rbegin(); it != steppers_.rend(); ++it)
        if (auto* w = typeCast<SteeringWheel>(*it)) return w;
    return nullptr;
}

float UiSystem::steeringWheelValue() const {
    const SteeringWheel* w = steeringWheel();
    return w ? w->value() : 0.0f;
}

// Frame ----------------------------------------------------------------------------------------

void UiSystem::processInput(float dt) {
    layout();
    events_.dispatch();
    // A copy of handles: a widget's notification may disable or destroy others.
    stepping_.assign(steppers_.begin(), steppers_.end());
    const glm::vec2 keys = keyAxes();
    // A handle to a destroyed widget gives null, and one disabled by an earlier step is skipped. A
    // widget added during the loop is not in the copy and gets its first step on the next call.
    for (const Ref<Component>& r : stepping_)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            if (auto* s = typeCast<UiStepper>(c)) s->uiStep(dt, keys);
    stepping_.clear();
}

void UiSystem::pollInput() {
    processInput(engine_.time().unscaledDeltaTime);
}

void UiSystem::render() {
    if (drawListWanted_)
        drawList();
    else
        layout(); // what building the list would have laid out
}

void UiSystem::endFrame() {
    std::swap(front_, back_);
    // Only the count is reset: the strings and items stay, so label() can reuse their storage.
    back_.count = 0;
    // The strings may have moved while the pass grew the buffer: point the views again.
    for (std::size_t i = 0; i < front_.count; ++i)
        front_.items[i].text = front_.texts[i];
}

const UiDrawList& UiSystem::drawList() {
    // Later calls with the same frame count get the same list, so a widget changed in between does
    // not show up in it.
    if (listFrame_ != engine_.time().frameCount) {
        buildDrawList(list_);
        listFrame_ = engine_.time().frameCount;
    }
    return list_;
}

void UiSystem::label(UiRect rect, std::string_view text, const GuiStyle& style) {
    Labels& b = back_;
    // Texts and items grow together, one slot at a time, and only when the slots left from earlier
    // passes are used up.
    if (b.count == b.texts.size()) {
        b.texts.emplace_back();
        b.items.emplace_back();
    }
    // The characters are copied, so the caller's string need not last until the label is drawn.
    b.texts[b.count].assign(text);
    UiText& t = b.items[b.count];
    t.rect = rect;
    t.rotation = 0.0f;
    t.pivot = rect.min();
    t.text = b.texts[b.count];
    t.size = static_cast<float>(style.fontSize);
    t.colour = style.textColor;
    t.alignment = style.alignment;
    t.wrap = style.wordWrap;
    ++b.count;
}

// Layout, drawing and hit testing -------------------------------------------------------------

void UiSystem::orderCanvases() {
    // Camera canvases draw with their cameras, before the overlays; then by sorting order.
    auto before = [](const Canvas* a, const Canvas* b) {
        const bool oa = !a->drawingCamera(), ob = !b->drawingCamera();
        // When just one is an overlay, the other goes first whatever the orders: a camera canvas
        // of order 10 precedes an overlay of order 0.
        if (oa != ob) return ob;
        return a->sortingOrder() < b->sortingOrder();
    };
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of canvases).
    ordered_.assign(canvases_.begin(), canvases_.end());
    for (std::size_t i = 1; i < ordered_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(ordered_[j], ordered_[j - 1]); --j)
            std::swap(ordered_[j], ordered_[j - 1]);
}

template <class Fn>
void UiSystem::walk(Transform& t, const UiRect& parentRect, const glm::mat4& parentWorld, bool layout,
                    Fn& fn) {
    GameObject& go = t.gameObject();
    // A nested canvas is a root of its own, drawn and hit by its own walk.
    if (!go.activeInHierarchy() || go.getComponent<Canvas>()) return;
    UiRect rect = parentRect; // a plain object passes its parent's rectangle on
    if (auto* rt = go.getComponent<RectTransform>()) {
        if (layout) rt->syncLayout(parentRect);
        rect = rt->localRectIn(parentRect);
    }
    const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    // Parents are visited before their children and siblings in order, which gives the
    // back-to-front order that drawing and hit testing rely on.
    fn(t, rect, world);
    for (std::size_t i = 0; i < t.children().size(); ++i)
        walk(*t.children()[i], rect, world, layout, fn);
}

template <class Fn> void UiSystem::walkCanvas(Canvas& c, bool layout, Fn& fn) {
    Transform& root = c.transform();
    if (layout) c.placeRoot();
    const glm::mat4 world = root.localToWorldMatrix();
    const UiRect rect = RectTransform::localRectOf(root);
    fn(root, rect, world);
    for (std::size_t i = 0; i < root.children().size(); ++i)
        walk(*root.children()[i], rect, world, layout, fn);
}

// Follows the same rules as walk() but passes down rectangles only, with no matrices. The
// component loop finishes before anything is laid out, so a Canvas listed after the RectTransform
// still stops the descent.
void UiSystem::layOut(Transform& t, const UiRect& parentRect) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    for (const auto& c : go.components()) {
        if (typeCast<Canvas>(c.get())) return; // a nested canvas is laid out as a root of its own
        if (!rt) rt = typeCast<RectTransform>(c.get());
    }
    const UiRect rect = rt ? rt->layOutIn(parentRect) : parentRect;
    for (std::size_t i = 0; i < t.children().size(); ++i)
        layOut(*t.children()[i], rect);
}

void UiSystem::layout() {
    orderCanvases();
    for (Canvas* c : ordered_) {
        const glm::vec2 size = c->placeRoot();
        Transform& root = c->transform();
        const UiRect rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y}; // as localRectOf(root)
        for (std::size_t i = 0; i < root.children().size(); ++i)
            layOut(*root.children()[i], rect);
    }
}

// Splits an element's matrix into an unrotated rectangle, a pivot and a turn. The element's local
// origin is the pivot, so the rectangle is placed around it as if there were no rotation.
UiPlacement UiSystem::placementOf(const glm::mat4& m, const UiRect& local) const {
    const glm::vec2 origin(m[3]);
    const glm::vec2 ax(m[0]), ay(m[1]);
    // The lengths of the axis columns give the scale whatever the rotation.
    const float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    const float sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    const float turn = std::atan2(ax.y, ax.x); // anticlockwise, y up
    UiPlacement p;
    const float x = origin.x + local.x * sx;
    const float yUp = origin.y + local.y * sy;
    const float h = local.height * sy;
    // Flips to y down, measuring from the rectangle's top edge: on a screen 1080 high, a bottom at
    // 100 and a height of 50 give y = 930.
    p.rect = {x, float(height_) - (yUp + h), local.width * sx, h};
    p.pivot = {origin.x, float(height_) - origin.y};
    p.rotation = -turn * 57.29577951308232f;
    if (p.rotation == 0.0f) p.rotation = 0.0f; // no negative zero
    p.scale = sy;
    return p;
}

void UiSystem::buildDrawList(UiDrawList& out) {
    orderCanvases();
    out.clear();
    auto emit = [this, &out](Transform& t, const UiRect& rect, const glm::mat4& world) {
        bool placed = false;
        UiPlacement where;
        for (const auto& c : t.gameObject().components()) {
            auto* g = typeCast<const Graphic>(c.get());
            if (!g || !g->enabled()) continue;
            // Worked out at the first enabled graphic and shared by the rest, so elements that
            // draw nothing skip the square roots and the arctangent.
            if (!placed) {
                where = placementOf(world, rect);
                placed = true;
            }
            g->emit(out, where);
        }
    };
    for (Canvas* c : ordered_) {
        UiCanvasBatch batch{c->drawingCamera(), c->sortingOrder(),
                            static_cast<std::uint32_t>(out.cmds.size()), 0};
        walkCanvas(*c, true, emit);
        // The walk has appended this canvas's commands in one run, so the growth since first is
        // its count. A canvas that drew nothing gets no batch.
        batch.count = static_cast<std::uint32_t>(out.cmds.size()) - batch.first;
        if (batch.count > 0) out.batches.push_back(batch);
    }
}

GameObject* UiSystem::hitTest(glm::vec2 screen) {
    orderCanvases();
    GameObject* top = nullptr;
    // Walk in drawing order: the last element hit is the one drawn on top.
    auto hit = [&top, screen](Transform& t, const UiRect& rect, const glm::mat4& world) {
        for (const auto& c : t.gameObject().components()) {
            auto* g = typeCast<const Graphic>(c.get());
            if (!g || !g->enabled() || !g->raycastTarget()) continue;
            // Interface transforms turn about z only: invert the 2D part, not the whole matrix.
            const glm::vec2 ax(world[0]), ay(world[1]), d = screen - glm::vec2(world[3]);
            // Solves d = u * ax + v * ay for the local point (u, v). With ax = (2, 0), ay = (0, 2)
            // and d = (10, 6), det is 4 and the point is (5, 3). A zero det means the element is
            // flattened to a line or a point and cannot be hit.
            const float det = ax.x * ay.y - ay.x * ax.y;
            if (det != 0.0f &&
                rect.contains({(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det}))
                top = &t.gameObject();
            // One raycast target is enough, as the element's other graphics share its rectangle.
            break;
        }
    };
    for (Canvas* c : ordered_)
        walkCanvas(*c, false, hit);
    return top;
}

} // namespace hp
