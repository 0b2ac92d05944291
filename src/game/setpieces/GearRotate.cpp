/*
 * Turns the object about z in proportion to frame time, so a 0.05 second frame turns it back by
 * one degree.
 */
#include "game/setpieces/GearRotate.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace hp {

const ClassInfo& GearRotate::staticClass() {
    static const ClassInfo info = ClassBuilder<GearRotate>("GearRotate");
    return info;
}

void GearRotate::update() { transform().rotate({0.0f, 0.0f, kDegreesPerSecond * Time::deltaTime()}); }

} // namespace hp
