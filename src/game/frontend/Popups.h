#pragma once
// The front end's pop-up convention: a root object that stays active, found by name, whose first
// child is the visible panel. Open means that first child is active.
#include "platform/runtime/Object.h"

namespace hp {

class Engine;
class GameObject;

struct Popups {
    static bool isOpen(const GameObject* root);
    static void setOpen(GameObject* root, bool open);

    /// The back key on a screen with the settings, rate-us and exit pop-ups: looks the three
    /// roots up by name into the given fields, then, when the key went down this frame, closes
    /// the first open one in that order or else opens the exit pop-up. One press, one pop-up.
    static void backKey(Engine& engine, Ref<GameObject>& settingsBox, Ref<GameObject>& rateUs,
                        Ref<GameObject>& exitPopup);
};

} // namespace hp
