#pragma once
// The volume a camera sees, as the six planes of its view-projection, for leaving out what lies
// wholly outside it before anything is sent to the GPU.
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hp {

struct Frustum {
    glm::vec4 planes[6]; ///< normalised, pointing inwards

    explicit Frustum(const glm::mat4& viewProj) {
        const glm::mat4& m = viewProj;
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
            r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const glm::vec4 all[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            const float len = glm::length(glm::vec3(all[i]));
            planes[i] = len > 0.0f ? all[i] / len : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }

    /// Whether a sphere (`center`, `radius` in model space) placed by `model` reaches into the
    /// volume; the radius grows with the model's largest scale.
    bool sees(glm::vec3 center, float radius, const glm::mat4& model) const {
        const glm::vec3 c(model * glm::vec4(center, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float r = radius * scale;
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

} // namespace hp
