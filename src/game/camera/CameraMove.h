#pragma once
// A free orbit round a target: one finger turns it, two fingers pinch it nearer or further, the
// scroll wheel zooms. It holds still, target or not, until dragging is switched on.
#include "platform/input/Touch.h"
#include "platform/runtime/Engine.h"

namespace hp {

class CameraMove : public Behaviour {
    HP_CLASS(CameraMove)
public:
    // Authored.
    Ref<Transform> target;   ///< the point orbited
    float distance = 30.0f;  ///< orbit radius, metres
    int cameraSpeed = 5;     ///< lerp factor towards the goal; 1 or more lands on it at once
    float xSpeed = 175.0f;   ///< yaw per pixel of drag, before the 0.02 factor
    float ySpeed = 75.0f;    ///< pitch per pixel of drag, before the 0.02 factor
    float pinchSpeed = 0.0f; ///< zoom per pixel of pinch, before the division by 10
    int yMinLimit = 10, yMaxLimit = 80; ///< pitch limits, degrees
    float minDistance = 0.5f, maxDistance = 1.5f;
    float newXValue = -15.0f; ///< yaw taken once the start-up wait is over
    float yOffset = 0.0f;     ///< added to the target's height

    // Run-time state.
    float lastDist = 0.0f, curDist = 0.0f; ///< finger spread, pixels
    float x = 0.0f, y = 0.0f;              ///< yaw and pitch, degrees
    Touch touch;                           ///< the last single touch that moved
    bool canDrag = false;

    void start() override;
    void update() override;

    /// Wraps once by 360 either way, then clamps to min .. max.
    static float ClampAngle(float angle, float min, float max);

private:
    Sequence startUp();
};

} // namespace hp
