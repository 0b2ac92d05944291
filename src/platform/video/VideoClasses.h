#pragma once

namespace hp {

/// Registers VideoPlayer with the class registry, so scenes can name it.
void registerVideoClasses();

} // namespace hp
