#pragma once
// The chase camera of every level: trails a marker on the player's ship at a damped height and
// heading. The marker follows the camera view: "CamPos" for the follow and top views, "SidePos"
// (seen from 35 degrees further round) for the cabin and side views.
#include <glm/vec3.hpp>

#include "platform/runtime/Engine.h"

namespace hp {

class Orbit : public Behaviour {
    HP_CLASS(Orbit)
public:
    // Authored.
    bool isrotateCam = false; ///< the swipe step also turns the camera round on its own
    float sensitivity = 0.1f; ///< momentum per pixel of swipe

    // Run-time state.
    Ref<Transform> player;      ///< the marker being trailed
    float height = 1.0f;        ///< above the marker, metres (3.5 once started)
    float distance = 2.0f;      ///< behind the marker, metres (10 once started)
    float x_point = 0.0f, y_point = 0.0f, width_point = 0.0f, height_point = 0.0f; ///< swipe region, pixels
    bool isScreenTouched = false;
    glm::vec3 touch_initialPos{0.0f};
    float x_diff = 0.0f, y_diff = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f; ///< swipe momentum: yaw and height
    glm::vec3 rot_offset{0.0f};           ///< y: heading offset, degrees
    float damp_height = 0.0f;             ///< per second
    float damp_rotation = 0.0f;           ///< per second
    Ref<Transform> startPos;              ///< "CamPos"
    Ref<Transform> sidePos;               ///< "SidePos"

    void start() override;
    void lateUpdate() override;

    /// One step of swipe handling; the scene's input bindings call it.
    void SwipeToRotateCam();
};

} // namespace hp
