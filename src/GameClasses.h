#pragma once

namespace hp {

/// Registers every class of the game with the class registry, so scenes can name them.
void registerGameClasses();

} // namespace hp
