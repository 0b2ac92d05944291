/*
 * Turns an object steadily each frame and can restore the rotation it had at start.
 */
#include "game/setpieces/AutoRotate.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace hp {

const ClassInfo& AutoRotate::staticClass() {
    static const ClassInfo info = ClassBuilder<AutoRotate>("AutoRotate")
                                      .field("x_speed", &AutoRotate::x_speed)
                                      .field("y_speed", &AutoRotate::y_speed)
                                      .field("z_speed", &AutoRotate::z_speed)
                                      .method("ResetPosition", &AutoRotate::ResetPosition);
    return info;
}

void AutoRotate::start() { current_rotation = transform().rotation(); }

void AutoRotate::update() {
    const glm::vec3 speed(static_cast<float>(x_speed), static_cast<float>(y_speed), static_cast<float>(z_speed));
    // Scaling by the frame time keeps the turn independent of frame rate: y_speed 90 over a 0.02 s
    // frame gives 1.8 degrees.
    transform().rotate(speed * Time::deltaTime());
}

// Only the rotation goes back; the speeds stay, so the next update turns the object on from there.
void AutoRotate::ResetPosition() { transform().setRotation(current_rotation); }

} // namespace hp
