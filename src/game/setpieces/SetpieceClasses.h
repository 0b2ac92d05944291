#pragma once

namespace hp {

/// Adds the set pieces and ambient behaviours to the scene loader's registry.
void registerSetpieceClasses();

} // namespace hp
