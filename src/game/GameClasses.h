#pragma once
#include <string>

namespace hp {

/// Registers every class of the game with the class registry, so scenes can name them.
void registerGameClasses();

/// Sets up what a scene started directly from the command line expects (its level number).
void prepareDirectScene(const std::string& scene);

} // namespace hp
