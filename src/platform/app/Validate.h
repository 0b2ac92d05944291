#pragma once
// The content check behind --validate: every scene and template loads, and what the loader cannot
// see is checked against the loaded objects (a level's radar map against the level's geometry).
#include <filesystem>
#include <string>
#include <vector>

namespace hp {

class Engine;

/// The radar map of the scene now loaded (a root object named "RadarMap" whose shapes are drawn on
/// the Radar layer), held against the scene's own solid pieces: a long shape's centre line must lie
/// on them end to end, and a small mark (under 40 m) must sit on one. One line per problem,
/// "file: RadarMap/Shape: problem"; none when the scene has no radar map.
std::vector<std::string> radarMapProblems(const Engine& engine, const std::string& file);

/// Loads every scene and every template under `assets` (the game's classes registered first),
/// prints each problem on its own line to stderr, and returns how many there were.
int validateContent(const std::filesystem::path& assets);

} // namespace hp
