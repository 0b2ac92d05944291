#pragma once
// Menus and pop-ups without a mouse: the arrow keys (and a gamepad's pad and stick, which press
// them) move a focus between the buttons and sliders a finger could reach now, Return, Space or
// the pad's A taps the focused one, and Left/Right on a focused slider taps its track a step
// along. Taps go in as pointer presses at the control, the way a finger's would, so a control
// cannot tell a pad from a touch. A control counts as reachable when it is what a tap at its
// centre would hit: buttons under an open pop-up's backdrop are left out by themselves.
//
// While the steering wheel is reachable (a level is being sailed) the arrows steer the ship and
// the navigator stands aside.
#include "platform/runtime/Object.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace hp {

class Engine;
class GameObject;
class UiSystem;

class FocusNavigator {
  public:
    static constexpr int kFinger = 94; ///< the pointer id of its taps, apart from real fingers

    struct Keys {
        bool up = false, down = false, left = false, right = false; ///< went down this frame
        bool activate = false;                                      ///< Return, Space or A
    };

    FocusNavigator(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

    /// Once a frame in the input step, before the interface routes its events.
    void step(const Keys& keys);
    /// Taps the reachable button of that name (shortcut keys); false when none is showing.
    bool tapButton(std::string_view name);

    /// False while the arrows belong to the ship (the steering wheel can be reached).
    bool navigating();
    GameObject* focused() const { return focused_.get(); }
    /// Where to draw the focus ring (screen pixels, origin bottom left), once keys were used.
    std::optional<UiRect> highlight() const;

  private:
    struct Target {
        GameObject* object;
        UiRect rect;
        bool slider;
    };
    void gather();
    bool reachable(GameObject& go, const UiRect& rect);
    const Target* find(const GameObject* go) const;
    void move(glm::vec2 direction);
    void tap(glm::vec2 at);
    void nudgeSlider(const Target& t, float direction);

    Engine& engine_;
    UiSystem& ui_;
    std::vector<Target> targets_;
    std::vector<GameObject*> roots_;
    Ref<GameObject> focused_; // weak: a scene change takes the focused control away
    bool shown_ = false;
    std::optional<glm::vec2> release_; // a tap's finger lifts on a later step
    bool fresh_ = false;               // pressed in this frame's step
};

} // namespace hp
