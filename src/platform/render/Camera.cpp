/*
 * Turns a camera's fields and its object's transform into a CameraView for a given frame size, and
 * maps world points to pixels through that same view. The view is rebuilt on each call, so a
 * changed field or frame size needs no notification. Enabled cameras share one list, filled by
 * onEnable and emptied by onDisable, so main() passes over a disabled camera even if it is tagged.
 */
#include "platform/render/Camera.h"

#include "platform/render/EnabledList.h"
#include "platform/runtime/Transform.h"

namespace hp {

namespace {
EnabledList<Camera>& list() {
    static EnabledList<Camera> l;
    return l;
}
} // namespace

const ClassInfo& Camera::staticClass() {
    static const ClassInfo info = ClassBuilder<Camera>("Camera")
                                      .field("fieldOfView", &Camera::fieldOfView)
                                      .field("nearClipPlane", &Camera::nearClipPlane)
                                      .field("farClipPlane", &Camera::farClipPlane)
                                      .field("orthographic", &Camera::orthographic)
                                      .field("orthographicSize", &Camera::orthographicSize)
                                      .field("depth", &Camera::depth)
                                      .field("clearFlags", &Camera::clearFlags)
                                      .field("backgroundColor", &Camera::backgroundColor)
                                      .field("rect", &Camera::rect)
                                      .field("cullingMask", &Camera::cullingMask)
                                      .field("viewportShape", &Camera::viewportShape)
                                      .field("viewportPadding", &Camera::viewportPadding);
    return info;
}

CameraView Camera::view(glm::ivec2 frame) const {
    CameraView v;
    const Transform& t = transform();
    v.position = t.position();
    v.view = CameraView::lookAt(v.position, v.position + t.forward(), t.up());
    v.viewport = rect;
    v.shape = viewportShape;
    v.padding = viewportPadding;
    // aspect() is called on the half-filled view, so the viewport, shape and padding have to be
    // set before it.
    const float aspect = v.aspect(frame);
    v.projection = orthographic
                       ? CameraView::orthographic(orthographicSize, aspect, nearClipPlane, farClipPlane)
                       : CameraView::perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
    v.clear = clearFlags;
    v.clearColor = backgroundColor;
    v.layerMask = cullingMask.bits;
    v.depth = depth;
    return v;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 frame) const {
    const CameraView v = view(frame);
    const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1.0f);
    const glm::vec3 eye = glm::vec3(v.view * glm::vec4(world, 1.0f));
    // Keeps the division below defined for a point whose clip w is exactly zero.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::ivec4 r = v.pixelRect(frame);
    // Maps -1..1 onto the camera's pixel rectangle: with r.x = 100 and r.z = 800, an ndc.x of 0.5
    // gives 100 + 0.75 * 800 = 700. Points outside the view are not clamped.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, eye.z};
}

Camera* Camera::main() {
    for (Camera* c : list().items())
        if (c->compareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::enabledCameras() {
    // This refers to the shared list, so copy it before a loop that may enable or disable cameras.
    return list().items();
}

void Camera::onEnable() {
    list().add(this);
}
void Camera::onDisable() {
    list().remove(this);
}

} // namespace hp
