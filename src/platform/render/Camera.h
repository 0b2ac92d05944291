#pragma once
// A view into the scene: where it draws (normalised viewport rect), what it sees (layer mask),
// how it clears and in which order it draws among cameras (depth). Looks along its object's +z.
#include "platform/render/CameraView.h"
#include "platform/render/SceneFields.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <vector>

namespace hp {

class Camera : public Behaviour {
    HP_CLASS(Camera)
  public:
    // Authored
    float fieldOfView = 60.0f;    ///< vertical, degrees
    float nearClipPlane = 0.3f;   ///< metres
    float farClipPlane = 1000.0f; ///< metres
    bool orthographic = false;
    float orthographicSize = 5.0f; ///< half the view's height, metres
    float depth = 0.0f;            ///< lower draws first
    ClearMode clearFlags = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; ///< x, y, width, height in 0..1 of the frame, from bottom left
    LayerMask cullingMask;
    ViewportShape viewportShape = ViewportShape::Rect; ///< disc: a round screen inside `rect`
    float viewportPadding = 0.0f; ///< disc: fraction of the square's side kept clear on each edge

    /// This camera's pass for a frame of `frame` pixels.
    CameraView view(glm::ivec2 frame) const;
    /// Pixels from the bottom left of the frame, and metres in front of the camera as z.
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 frame) const;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& enabledCameras();

    void onEnable() override;
    void onDisable() override;
};

} // namespace hp
