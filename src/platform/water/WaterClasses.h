#pragma once

namespace hp {

/// Makes the ocean, buoyancy and path mover components available to scenes.
void registerWaterClasses();

} // namespace hp
