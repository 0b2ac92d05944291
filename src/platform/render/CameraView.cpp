/*
 * Builds projection and view matrices with GLM and turns a normalised viewport into whole pixels.
 * aspect() works from pixelRect(), so it describes the rounded and padded area, not the raw
 * viewport fractions.
 */
#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace hp {

glm::mat4 CameraView::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // A viewport with no width gives an aspect of 0, which the projection would divide by, hence
    // the floor.
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

glm::mat4 CameraView::orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float hw = halfHeight * aspect;
    return glm::orthoLH_NO(-hw, hw, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::mat4 CameraView::lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    return glm::lookAtLH(eye, target, up);
}

glm::ivec4 CameraView::pixelRect(glm::ivec2 frame) const {
    // Clamp to the frame the way a viewport rect partly outside the screen is cut.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport.x + viewport.z, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport.y + viewport.w, 0.0f, 1.0f);
    // Edges are rounded rather than sizes, so neighbouring views meet without a gap: the two
    // halves of a 101 pixel frame cover 0 to 51 and 51 to 101.
    const int px0 = static_cast<int>(std::lround(x0 * frame.x)),
              py0 = static_cast<int>(std::lround(y0 * frame.y));
    const int px1 = static_cast<int>(std::lround(x1 * frame.x)),
              py1 = static_cast<int>(std::lround(y1 * frame.y));
    glm::ivec4 r{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
    if (shape == ViewportShape::Disc) {
        // A 200 by 100 rect with padding 0.1 has side 100 and inset 10, which leaves an 80 pixel
        // square moved in by 60 and 10.
        const int side = std::min(r.z, r.w);
        const int inset = static_cast<int>(std::lround(std::clamp(padding, 0.0f, 0.5f) * side));
        const int s = std::max(0, side - 2 * inset);
        // Centred, rounding down, so an odd leftover lands on the same side every frame.
        r = {r.x + (r.z - s) / 2, r.y + (r.w - s) / 2, s, s};
    }
    return r;
}

float CameraView::aspect(glm::ivec2 frame) const {
    const glm::ivec4 r = pixelRect(frame);
    // A rect without height would divide by zero, so it counts as square.
    return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

} // namespace hp
