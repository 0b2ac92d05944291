#pragma once
// Reaching the level's managers that a scene may or may not have (the tutorial, the level
// manager, the plane crash): by class name, so that a level without them simply skips the call.
#include <functional>
#include <string_view>

#include "platform/runtime/Reflect.h"

namespace hp {

class Engine;
class GameObject;

/// Seams to the level's managers that live in modules built on top of this one; each module sets
/// its entry when it registers.
struct LevelLinks {
    /// The level manager's computer ship that the "BreakHelp" volume sets sailing, or null.
    static inline std::function<GameObject*()> aiBoat;
};

/// The first live component of the named class in the scene, or null.
Component* findComponentOfClass(Engine& engine, std::string_view className);
/// Calls a method by name on that component; false when the scene has none.
bool callOnManager(Engine& engine, std::string_view className, std::string_view method, const MethodArg& arg = {});

} // namespace hp
