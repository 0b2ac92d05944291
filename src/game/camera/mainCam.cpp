/*
 * Tints the sky material in grey by the camera's tilt, black while the pitch lies in the night
 * band. start only sets full white for a daytime scene; update then overwrites the tint each
 * frame.
 */
#include "game/camera/mainCam.h"

#include <cmath>

#include "platform/runtime/Log.h"

namespace hp {

const ClassInfo& mainCam::staticClass() {
    static const ClassInfo info =
        ClassBuilder<mainCam>("mainCam").field("_sky", &mainCam::_sky).field("isNight", &mainCam::isNight);
    return info;
}

void mainCam::start() {
    if (Material* m = _sky.get(); m && !isNight) m->setColor("_Tint", {1.0f, 1.0f, 1.0f, 1.0f});
}

void mainCam::update() {
    const glm::quat q = transform().rotation();
    const float ax = std::fabs(q.x);
    // The night flag is last frame's: crossing into the band shows one more daytime frame.
    if (isNight) {
        xFactor = 0.0f;
    } else if (q.x != 0.0f && ax < 0.5f) {
        xFactor = 2.0f * ax;
        log().info("Multiply");
    } else if (ax > 0.5f && ax < 1.0f) {
        xFactor = 2.0f * (1.0f - ax);
    }
    const float pitch = transform().eulerAngles().x;
    isNight = pitch > 270.0f && pitch < 360.0f;
    if (Material* m = _sky.get()) m->setColor("_Tint", {xFactor, xFactor, xFactor, 1.0f});
}

} // namespace hp
