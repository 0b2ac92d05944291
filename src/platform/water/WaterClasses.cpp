/*
 * Hands the class descriptions of three water components to ClassRegistry, in one call that takes
 * no other input.
 */
#include "platform/water/WaterClasses.h"

#include "platform/water/Buoyancy.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/PathMover.h"

namespace hp {

void registerWaterClasses() {
    ClassRegistry::add(OceanSurface::staticClass());
    ClassRegistry::add(Buoyancy::staticClass());
    ClassRegistry::add(PathMover::staticClass());
}

} // namespace hp
