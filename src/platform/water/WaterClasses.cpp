#include "water/WaterClasses.h"

#include "water/Buoyancy.h"
#include "water/OceanSurface.h"
#include "water/PathMover.h"

namespace hp {

void registerWaterClasses() {
    ClassRegistry::add(OceanSurface::staticClass());
    ClassRegistry::add(Buoyancy::staticClass());
    ClassRegistry::add(PathMover::staticClass());
}

} // namespace hp
