#pragma once
// The throttle lever showing now: the active slider that feeds an input axis. Scripts, the
// recorder and the autopilot work the lever a player sees, whichever view shows it.
#include <vector>

namespace hp {

class Engine;
class GameObject;
class Slider;

/// Searches the scene; `roots` is the caller's buffer, kept so a steady frame allocates nothing.
Slider* findThrottleLever(const Engine& engine, std::vector<GameObject*>& roots);

} // namespace hp
