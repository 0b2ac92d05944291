/*
 * Adds a yaw step each frame, scaled by frame time: speed 10 over a 0.02 s frame gives 0.2
 * degrees.
 */
#include "game/setpieces/AutoRotator.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace hp {

const ClassInfo& AutoRotator::staticClass() {
    static const ClassInfo info = ClassBuilder<AutoRotator>("AutoRotator").field("speed", &AutoRotator::speed);
    return info;
}

void AutoRotator::update() { transform().rotate({0.0f, static_cast<float>(speed) * Time::deltaTime(), 0.0f}); }

} // namespace hp
