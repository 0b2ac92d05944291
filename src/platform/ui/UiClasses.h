#pragma once

namespace hp {

/// Makes the interface's components known to the scene loader by type name.
void registerUiClasses();

} // namespace hp
