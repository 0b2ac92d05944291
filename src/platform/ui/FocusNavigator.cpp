/*
 * Turns key presses into a focus that moves between buttons and sliders, and into pointer presses
 * on them. Each key press that step() accepts first rebuilds targets_ from the active objects
 * under the engine's roots, then looks up the focused object there and moves the focus, taps it or
 * nudges a slider. A tap is spread over several calls of step(): release_ holds its point until
 * the up is sent, and no other tap starts in the meantime. Pointers into targets_, such as find()
 * returns, hold only until the next gather().
 */
#include "platform/ui/FocusNavigator.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hp {

namespace {
constexpr float kSliderStep = 0.1f; // of the track, per press

// Off-axis distance weighs more, so "down" picks what lies below rather than beside.
constexpr float kOffAxisWeight = 2.5f;

// Visits parents before their children; an inactive object cuts off its whole subtree.
template <class Fn> void eachActive(GameObject& go, Fn& fn) {
    if (!go.activeInHierarchy()) return;
    fn(go);
    for (Transform* c : go.transform().children())
        eachActive(c->gameObject(), fn);
}
} // namespace

bool FocusNavigator::reachable(GameObject& go, const UiRect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    const glm::vec2 c = rect.center();
    if (c.x < 0.0f || c.y < 0.0f || c.x > static_cast<float>(ui_.screenWidth()) ||
        c.y > static_cast<float>(ui_.screenHeight()))
        return false;
    // The topmost element at the centre may be a child of the control, such as its label, so the
    // search climbs from there. Meeting the control on the way up means a tap would land in its
    // subtree.
    for (GameObject* hit = ui_.hitTest(c); hit;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
        if (hit == &go) return true;
    return false;
}

void FocusNavigator::gather() {
    targets_.clear();
    engine_.roots(roots_);
    auto visit = [this](GameObject& go) {
        const auto* button = go.getComponent<Button>();
        const auto* slider = go.getComponent<Slider>();
        const bool usable = (button && button->enabled() && button->interactable()) ||
                            (slider && slider->enabled() && slider->interactable());
        if (!usable) return;
        const auto* rt = go.getComponent<RectTransform>();
        if (!rt) return;
        const UiRect r = rt->screenRect();
        // An object with both components is treated as a button, so it is tapped rather than
        // nudged.
        if (reachable(go, r)) targets_.push_back({&go, r, slider != nullptr && !button});
    };
    for (GameObject* root : roots_)
        eachActive(*root, visit);
}

const FocusNavigator::Target* FocusNavigator::find(const GameObject* go) const {
    for (const Target& t : targets_)
        if (t.object == go) return &t;
    return nullptr;
}

bool FocusNavigator::navigating() {
    SteeringWheel* wheel = ui_.steeringWheel();
    if (!wheel || !wheel->gameObject().activeInHierarchy()) return true;
    const auto* rt = wheel->gameObject().getComponent<RectTransform>();
    return !rt || !reachable(wheel->gameObject(), rt->screenRect());
}

void FocusNavigator::move(glm::vec2 direction) {
    const Target* from = find(focused_.get());
    if (!from) {
        // No focus yet (or it went away): start at the top left, reading order.
        const Target* best = nullptr;
        // With y pointing up, the greater y is the higher row. Centres within 1 pixel in height
        // count as the same row, where the smaller x wins.
        for (const Target& t : targets_)
            if (!best || t.rect.center().y > best->rect.center().y + 1.0f ||
                (std::abs(t.rect.center().y - best->rect.center().y) <= 1.0f &&
                 t.rect.center().x < best->rect.center().x))
                best = &t;
        focused_ = best ? best->object : nullptr;
        return;
    }
    // Controls in line with this one (their extents overlap across the move) come first,
    // nearest along it; only without one does the nearest off to a side win.
    const glm::vec2 origin = from->rect.center();
    const bool horizontal = direction.x != 0.0f;
    auto inLine = [&](const UiRect& r) {
        return horizontal ? r.y < from->rect.y + from->rect.height && from->rect.y < r.y + r.height
                          : r.x < from->rect.x + from->rect.width && from->rect.x < r.x + r.width;
    };
    const Target* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : targets_) {
        if (&t == from) continue;
        const glm::vec2 d = t.rect.center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops whatever lies behind or level with the focused control, within a pixel. If nothing
        // remains, the focus stays where it is.
        if (along <= 1.0f) continue;
        const bool line = inLine(t.rect);
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = line ? along : along + kOffAxisWeight * across;
        // A control in line beats one off to the side whatever their scores. Going down, one 200
        // below in line scores 200; one 60 aside and 20 below, out of line, scores 20 + 2.5 * 60 =
        // 170 and still loses. Scores decide only between two of the same sort.
        if ((line && !bestInLine) || (line == bestInLine && score < bestScore)) {
            bestScore = score;
            best = &t;
            bestInLine = line;
        }
    }
    if (best) focused_ = best->object;
}

void FocusNavigator::tap(glm::vec2 at) {
    // Only the press goes in here; step() sends the up later, at the same point.
    ui_.pointerDown(kFinger, at);
    release_ = at;
    fresh_ = true;
}

void FocusNavigator::nudgeSlider(const Target& t, float direction) {
    auto* slider = t.object->getComponent<Slider>();
    const UiDirection d = slider->direction();
    const bool vertical = d == UiDirection::BottomToTop || d == UiDirection::TopToBottom;
    const bool reversed = d == UiDirection::RightToLeft || d == UiDirection::TopToBottom;
    // Right adds a step to the normalized value whichever way the track runs, and a reversed track
    // mirrors the tap point. From 0.5, Right gives 0.6, which on a right-to-left slider is tapped
    // at 0.4 of the width from the left edge.
    float n = std::clamp(slider->normalizedValue() + direction * kSliderStep, 0.0f, 1.0f);
    if (reversed) n = 1.0f - n;
    const UiRect& r = t.rect;
    tap(vertical ? glm::vec2(r.center().x, r.y + n * r.height) : glm::vec2(r.x + n * r.width, r.center().y));
}

void FocusNavigator::step(const Keys& keys) {
    // After a tap the first call only clears fresh_ and the second sends the up; keys that arrive
    // in either call are ignored.
    if (release_) {
        if (std::exchange(fresh_, false)) return; // the finger stays down until the next frame
        ui_.pointerUp(kFinger, *release_);
        release_.reset();
        return; // one tap at a time
    }
    const bool any = keys.up || keys.down || keys.left || keys.right || keys.activate;
    if (!any) return;
    if (!navigating()) return;
    gather();
    // The focused control may have closed or been covered since the last key. The focus is then
    // dropped, and this press picks the first control in reading order instead of moving or
    // tapping.
    const Target* current = find(focused_.get());
    if (!current) focused_ = nullptr;
    shown_ = true;
    if (current && current->slider && (keys.left || keys.right)) {
        nudgeSlider(*current, keys.right ? 1.0f : -1.0f);
        return;
    }
    if (keys.activate) {
        if (current && current->slider) return; // a slider moves with Left/Right only
        if (current)
            tap(current->rect.center());
        else
            move({0.0f, 0.0f});
        return;
    }
    // Of several arrows pressed in one frame only one counts, in the order up, down, left, right.
    move(keys.up     ? glm::vec2(0, 1)
         : keys.down ? glm::vec2(0, -1)
         : keys.left ? glm::vec2(-1, 0)
                     : glm::vec2(1, 0));
}

bool FocusNavigator::tapButton(std::string_view name) {
    // The navigator has one finger and one release_, so a second tap is refused until the first
    // has been lifted.
    if (release_) return false;
    gather();
    for (const Target& t : targets_)
        if (t.object->name() == name && t.object->getComponent<Button>()) {
            tap(t.rect.center());
            return true;
        }
    return false;
}

std::optional<UiRect> FocusNavigator::highlight() const {
    GameObject* go = focused_.get();
    // The rectangle is read afresh on each call, so the ring follows a control that moves.
    if (!shown_ || !go || !go->activeInHierarchy()) return std::nullopt;
    const auto* rt = go->getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

} // namespace hp
