#pragma once
// The program: options, the store, the engine and its facilities, then the frame loop.
#include <functional>
#include <string>
#include <vector>

namespace hp {

/// Registers the game's classes with the class registry (the program passes its own).
using RegisterClasses = std::function<void()>;

/// Runs the program; returns the process exit status.
int runApp(const std::vector<std::string>& args, const RegisterClasses& registerClasses);

} // namespace hp
