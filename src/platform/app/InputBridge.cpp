/*
 * Passes the frame's input on in three stages: touches become pointer events, the listed keys are
 * mirrored as held or not, and key presses tap buttons or step the focus.
 */
#include "platform/app/InputBridge.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

#include <array>
#include <utility>

namespace hp {

namespace {
constexpr std::array<std::pair<Key, UiKey>, 8> kKeys{{
    {Key::W, UiKey::W},
    {Key::S, UiKey::S},
    {Key::A, UiKey::A},
    {Key::D, UiKey::D},
    {Key::Up, UiKey::Up},
    {Key::Down, UiKey::Down},
    {Key::Left, UiKey::Left},
    {Key::Right, UiKey::Right},
}};

// Shortcut keys: the HUD's buttons they tap (the first one showing).
struct Shortcut {
    Key key;
    // Tried in order until one tap succeeds; nullptr marks an unused slot. Pause reaches "Resume"
    // only when tapping "PauseBtn" fails.
    const char* buttons[2];
};
constexpr Shortcut kShortcuts[] = {
    {Key::Horn, {"HornBtn", nullptr}},
    {Key::Camera, {"CamBtn", nullptr}},
    {Key::Pause, {"PauseBtn", "Resume"}}, // pauses, and resumes from the pause pop-up
};
} // namespace

void InputBridge::pollInput() {
    for (int i = 0; i < input_.touchCount(); ++i) {
        const Touch& t = input_.touch(i);
        switch (t.phase) {
        case TouchPhase::Began:
            ui_.pointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            ui_.pointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
        // A cancelled touch is released like an ended one, so its pointer does not stay down in
        // the interface.
        case TouchPhase::Canceled:
            ui_.pointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    for (const auto& [key, uiKey] : kKeys)
        ui_.setKeyHeld(uiKey, input_.key(key));
    // The break leaves only the button loop, so other shortcuts pressed in the same frame still
    // act.
    for (const Shortcut& s : kShortcuts)
        if (input_.keyDown(s.key))
            for (const char* name : s.buttons)
                if (name && focus_.tapButton(name)) break;
    // The arrows serve twice: as held keys for the widgets above, and as presses that step the
    // focus here.
    focus_.step({input_.keyDown(Key::Up), input_.keyDown(Key::Down), input_.keyDown(Key::Left),
                 input_.keyDown(Key::Right), input_.keyDown(Key::Return) || input_.keyDown(Key::Space)});
}

} // namespace hp
