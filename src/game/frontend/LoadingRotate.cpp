/*
 * Scales each frame's turn by the frame time, so the spinner keeps its speed at any frame rate.
 */
#include "game/frontend/LoadingRotate.h"

#include <glm/vec3.hpp>

namespace hp {

const ClassInfo& LoadingRotate::staticClass() {
    static const ClassInfo info = ClassBuilder<LoadingRotate>("LoadingRotate");
    return info;
}

void LoadingRotate::update() { transform().rotate(glm::vec3(0.0f, 0.0f, -200.0f * Time::deltaTime())); }

} // namespace hp
