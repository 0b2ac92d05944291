/*
 * Spins its object a little each frame, at whole-number rates per axis.
 */
#include "game/setpieces/StarRotation.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace hp {

const ClassInfo& StarRotation::staticClass() {
    static const ClassInfo info = ClassBuilder<StarRotation>("StarRotation")
                                      .field("x_rot", &StarRotation::x_rot)
                                      .field("y_rot", &StarRotation::y_rot)
                                      .field("z_rot", &StarRotation::z_rot);
    return info;
}

void StarRotation::update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: y_rot 90 over a
    // 0.02 s frame turns 1.8 degrees.
    const glm::vec3 rate(static_cast<float>(x_rot), static_cast<float>(y_rot), static_cast<float>(z_rot));
    transform().rotate(rate * Time::deltaTime());
}

} // namespace hp
