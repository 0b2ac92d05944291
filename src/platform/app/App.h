#pragma once
// The program: options, the store, the engine and its facilities, then the frame loop.
#include <functional>
#include <string>
#include <vector>

namespace hp {

/// Registers the game's classes with the class registry (the program passes its own).
using RegisterClasses = std::function<void()>;
/// Sets up what a scene started with --scene expects of the screens before it (the game's).
using PrepareDirectScene = std::function<void(const std::string& scene)>;

/// Runs the program; returns the process exit status.
int runApp(const std::vector<std::string>& args, const RegisterClasses& registerClasses,
           const PrepareDirectScene& prepareDirectScene = {});

} // namespace hp
