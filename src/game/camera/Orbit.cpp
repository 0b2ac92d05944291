/*
 * Trails a ship marker with damped height and heading, looking at it from a fixed horizontal
 * distance. start finds the markers and sets the swipe region; lateUpdate picks the marker for the
 * HUD's current view and moves the camera. SwipeToRotateCam runs separately and only changes
 * height and rot_offset, which lateUpdate then works towards.
 */
#include "game/camera/Orbit.h"

#include <algorithm>
#include <cmath>

#include "game/camera/CameraViews.h"
#include "platform/input/Input.h"
#include "platform/runtime/Mathf.h"
#include "platform/ui/UiSystem.h"

namespace hp {

const ClassInfo& Orbit::staticClass() {
    static const ClassInfo info = ClassBuilder<Orbit>("Orbit")
                                      .field("isrotateCam", &Orbit::isrotateCam)
                                      .field("sensitivity", &Orbit::sensitivity)
                                      .method("SwipeToRotateCam", &Orbit::SwipeToRotateCam);
    return info;
}

void Orbit::start() {
    float w = static_cast<float>(UiSystem::kDefaultWidth), h = static_cast<float>(UiSystem::kDefaultHeight);
    if (const UiSystem* ui = engine().subsystem<UiSystem>()) {
        w = static_cast<float>(ui->screenWidth());
        h = static_cast<float>(ui->screenHeight());
    }
    // The region leaves a margin on each side: a 1000 by 600 screen takes swipes starting between
    // x 250 and about 631, and y 120 and 500.
    x_point = w * 0.25f;
    y_point = h / 5.0f;
    width_point = w - w / 2.71f;
    height_point = h - h / 6.0f;
    height = 3.5f;
    distance = 10.0f;
    damp_height = 10.0f;
    damp_rotation = 3.0f;
    auto marker = [this](const char* name) -> Transform* {
        GameObject* go = engine().find(name);
        return go ? &go->transform() : nullptr;
    };
    startPos = marker("CamPos");
    sidePos = marker("SidePos");
    player = startPos;
}

void Orbit::lateUpdate() {
    // player is first set from "CamPos" in start; if that was not found this guard keeps the rig
    // still, even with a "SidePos" present.
    if (!player) return;
    switch (currentCamCount()) {
    case 0:
    case 3:
        player = startPos;
        rot_offset.y = 0.0f;
        break;
    case 1:
    case 2:
        player = sidePos;
        // The offset is subtracted from the marker's heading below, so -35 puts the wanted heading
        // 35 degrees further on.
        rot_offset.y = -35.0f;
        break;
    // Without a HUD the view is -1: the current marker is kept and the heading offset is not
    // reset, so swipes and the automatic turn add up there.
    default:
        break;
    }
    const Transform* marker = player.get();
    if (!marker) return;

    const glm::vec3 target = marker->position();
    const float wantedHeading = marker->eulerAngles().y - rot_offset.y;
    const float wantedHeight = target.y + height;
    Transform& cam = transform();
    const float dt = Time::deltaTime();
    const float newHeight = mathf::lerp(cam.position().y, wantedHeight, damp_height * dt);
    // lerpAngle takes the short way round, so a heading going from 350 to 10 turns 20 degrees and
    // not 340.
    const float heading = mathf::lerpAngle(cam.eulerAngles().y, wantedHeading, damp_rotation * dt);

    glm::vec3 pos = target + Transform::quatFromEuler({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, -distance);
    // Height is damped by itself and replaces the y of the ring position, so distance holds only
    // horizontally: 10 out and 3.5 up is about 10.6 from the marker.
    pos.y = newHeight;
    cam.setPosition(pos);
    cam.lookAt(target);
}

void Orbit::SwipeToRotateCam() {
    if (isrotateCam) {
        height = 6.0f;
        rot_offset.y += 0.5f;
    }
    if (Input::touchCount() == 1) {
        const Touch& t = Input::getTouch(0);
        const glm::vec2 p = Input::mousePosition();
        bool track = false;
        // Only a touch that begins inside the region starts tracking; once started, it may leave
        // the region and still counts.
        if (t.phase == TouchPhase::Began && p.x > x_point && p.x < width_point && p.y > y_point &&
            p.y < height_point) {
            touch_initialPos = glm::vec3(t.position, 0.0f);
            isScreenTouched = true;
            track = true;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            isScreenTouched = false;
        } else {
            track = isScreenTouched;
        }
        if (track) {
            x_diff = p.x - touch_initialPos.x;
            y_diff = p.y - touch_initialPos.y;
            // Moving the reference point each step makes the differences per step, not per
            // gesture.
            touch_initialPos = glm::vec3(p, 0.0f);
            // A finger held still does not reset the momentum; it fades through the decay below.
            if (std::fabs(x_diff) > 0.001f) offsetX = x_diff * sensitivity;
            if (std::fabs(y_diff) > 0.001f) offsetY = y_diff * sensitivity;
        }
    } else {
        isScreenTouched = false;
    }
    // Momentum decays every step; the view resets the heading each frame, so the lasting
    // effect of a swipe is on the height.
    offsetX *= 0.9f;
    // A single step of 10 pixels at sensitivity 0.1 gives 1, which lowers the height by 0.9, 0.81
    // and so on, nearly 9 in all before the clamp. This runs without a touch too, which is the
    // coasting.
    offsetY *= 0.9f;
    rot_offset.y -= offsetX;
    rot_offset.x = 0.0f;
    height = std::clamp(height - offsetY, 3.5f, 10.0f);
}

} // namespace hp
