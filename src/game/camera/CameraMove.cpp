/*
 * Orbits a camera round a target from touch, mouse and wheel input. startUp runs as a sequence
 * that takes the starting angles and, after a short wait, sets the opening distance and yaw.
 * update then gathers input into x, y and distance, and rebuilds position and rotation from those
 * three each frame, so they are the real state and the transform only follows them.
 */
#include "game/camera/CameraMove.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Mathf.h"

namespace hp {

const ClassInfo& CameraMove::staticClass() {
    static const ClassInfo info = ClassBuilder<CameraMove>("CameraMove")
                                      .field("target", &CameraMove::target)
                                      .field("distance", &CameraMove::distance)
                                      .field("cameraSpeed", &CameraMove::cameraSpeed)
                                      .field("xSpeed", &CameraMove::xSpeed)
                                      .field("ySpeed", &CameraMove::ySpeed)
                                      .field("pinchSpeed", &CameraMove::pinchSpeed)
                                      .field("yMinLimit", &CameraMove::yMinLimit)
                                      .field("yMaxLimit", &CameraMove::yMaxLimit)
                                      .field("minDistance", &CameraMove::minDistance)
                                      .field("maxDistance", &CameraMove::maxDistance)
                                      .field("newXValue", &CameraMove::newXValue)
                                      .field("yOffset", &CameraMove::yOffset)
                                      .field("canDrag", &CameraMove::canDrag);
    return info;
}

// A single wrap is enough for small steps: 370 becomes 10, but 800 becomes 440 and is then clamped
// to max.
float CameraMove::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return mathf::clamp(angle, min, max);
}

void CameraMove::start() { startSequence(startUp()); }

Sequence CameraMove::startUp() {
    const glm::vec3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
    // Freezing rotation keeps physics from turning the body against the rotation that update
    // writes; the existing constraints are kept by the OR.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->setConstraints(body->constraints | kFreezeRotation);
    co_await waitSeconds(0.3f);
    distance = minDistance;
    // Only yaw and distance are replaced after the wait, so yaw changes made during it are lost
    // while pitch keeps its value.
    x = newXValue;
}

void CameraMove::update() {
    const Transform* t = target.get();
    if (!canDrag || !t || !getComponent<Camera>()) return;

    // The step scales with the current distance: at 1.0 an axis value of 0.1 adds 0.1, at 0.5 only
    // 0.05.
    distance = std::clamp(distance + Input::getAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

    const int touches = Input::touchCount();
    if (touches == 1 && Input::getTouch(0).phase == TouchPhase::Moved) {
        touch = Input::getTouch(0);
        // A 10 pixel drag at xSpeed 175 turns the yaw by 10 * 175 * 0.02 = 35 degrees.
        x += touch.deltaPosition.x * xSpeed * 0.02f;
        y -= touch.deltaPosition.y * ySpeed * 0.02f;
    }
    if (touches > 1) {
        const Touch& a = Input::getTouch(0);
        const Touch& b = Input::getTouch(1);
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            curDist = glm::distance(a.position, b.position);
            // This is the length of the difference of both movements: fingers moving 4 pixels in
            // opposite directions give 8, moving in parallel gives 0. The sign comes separately,
            // from whether the spread grew. With pinchSpeed at its default of 0 the pinch has no
            // effect.
            const float m = glm::distance(a.deltaPosition, b.deltaPosition);
            // Not clamped here: the wheel clamp catches it next frame.
            distance += (curDist > lastDist ? 1.0f : -1.0f) * m * pinchSpeed / 10.0f;
            lastDist = curDist;
        }
    }
    if (touches == 2) {
        x += Input::getAxis("Mouse X") * xSpeed * 0.02f;
        y -= Input::getAxis("Mouse Y") * ySpeed * 0.02f;
    }
    // Only pitch is limited; yaw may grow without bound, since it is used just as an angle.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat r = Transform::quatFromEuler({y, x, 0.0f});
    const glm::vec3 p = t->position();
    // The offset starts straight behind the target and is turned by pitch and yaw. At distance 1,
    // yaw 0 and pitch 30 it is about (0, 0.5, -0.87), above and behind.
    const glm::vec3 goal = r * glm::vec3(0.0f, 0.0f, -distance) + glm::vec3(p.x, p.y + yOffset, p.z);
    transform().setPosition(mathf::lerp(transform().position(), goal, static_cast<float>(cameraSpeed)));
    transform().setRotation(r);
}

} // namespace hp
