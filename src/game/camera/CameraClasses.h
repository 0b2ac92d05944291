#pragma once

namespace hp {

/// The camera rigs and view switching, for the scene loader.
void registerCameraClasses();

} // namespace hp
