/*
 * At start, makes the object's collider a trigger; an object without a Collider is left as it is.
 */
#include "game/setpieces/WaterSurface.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"

namespace hp {

const ClassInfo& WaterSurface::staticClass() {
    static const ClassInfo info = ClassBuilder<WaterSurface>("WaterSurface");
    return info;
}

void WaterSurface::start() {
    if (Collider* c = getComponent<Collider>()) c->setTrigger(true);
}

} // namespace hp
