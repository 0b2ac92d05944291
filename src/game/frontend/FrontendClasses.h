#pragma once
#include <string>

namespace hp {

/// Links the front end's class-wide state into the level screens.
void registerFrontendClasses();

/// A scene started directly ("--scene Level3") arrives as level selection would send it: the
/// chosen level becomes the scene's number.
void chooseLevelForScene(const std::string& scene);

/// The menu's first-run settings, written once, guarded by "FirstRun" ("Control" 0,
/// "TotalLevelUnlocked" 0, "LevelSelected" 1, "Music" 1, then "FirstRun" 1). A scene started
/// directly gets them as if the menu had opened once.
void applyMenuDefaults();

} // namespace hp
