#pragma once
#include <string>

namespace hp {

/// Links the front end's class-wide state into the level screens.
void registerFrontendClasses();

/// A scene started directly ("--scene Level3") arrives as level selection would send it: the
/// chosen level becomes the scene's number.
void chooseLevelForScene(const std::string& scene);

} // namespace hp
