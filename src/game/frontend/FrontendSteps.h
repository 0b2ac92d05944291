#pragma once
// Small steps the front-end screens share: effects, pop-up panels, scene changes, coin labels.
#include <string>

#include "game/core/Sounds.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class Component;
class GameObject;
class Text;

struct FrontendSteps {
    /// One effect through the sound manager, when the scene has one.
    static void effect(Sounds s);
    static void setActive(const Ref<GameObject>& go, bool on);
    /// A pop-up root's panel (its first child) is open when active in the hierarchy.
    static bool panelOpen(const GameObject* root);
    static void closePanel(GameObject* root);
    /// The game state's delayed scene change; without a game state (a screen started on its
    /// own) the same 0.1 s wait runs on `host`.
    static void changeScene(Component& host, const std::string& scene);
    /// The coin balance, read under the game state's key name ("TotalCoins" without one).
    static const std::string& coinKey();
    static void showCoins(const Ref<Text>& label);
};

} // namespace hp
