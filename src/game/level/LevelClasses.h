#pragma once

namespace hp {

/// Adds the level's managers to the scene loader's registry.
void registerLevelClasses();

} // namespace hp
