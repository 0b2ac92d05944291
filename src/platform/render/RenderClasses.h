#pragma once
// Makes the render components known to the scene loader by type name.

namespace hp {

/// Registers MeshRenderer, Camera, Light and Sky.
void registerRenderClasses();

} // namespace hp
