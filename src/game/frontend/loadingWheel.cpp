/*
 * Spins its object at a speed independent of frame rate.
 */
#include "game/frontend/loadingWheel.h"

#include <glm/vec3.hpp>

namespace hp {

const ClassInfo& loadingWheel::staticClass() {
    static const ClassInfo info = ClassBuilder<loadingWheel>("loadingWheel");
    return info;
}

// A 0.02 s frame turns it 6 degrees.
void loadingWheel::update() { transform().rotate(glm::vec3(0.0f, 0.0f, -300.0f * Time::deltaTime())); }

} // namespace hp
