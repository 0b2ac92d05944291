#include "platform/render/ShadowMap.h"

#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace hp {

namespace {
constexpr float kReach = 60.0f;     // metres of the view, along it, that get shadows
constexpr float kMaxRadius = 50.0f; // past that a texel grows too coarse to show a hull's shape
constexpr float kRadiusStep = 4.0f; // the map's size moves in steps, so its texels hold still
constexpr float kDepth = 300.0f;    // metres toward the sun and away from it that the map holds
// Quays and ships are within this; the town, the shores and the sea bed only receive: they would
// fill the whole map for nothing.
constexpr float kMaxCasterRadius = 45.0f;
// A moon this dim throws shadows no one makes out at night: they are not worth the passes.
constexpr float kFaintest = 0.4f;
} // namespace

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
    glDeleteBuffers(1, &vbo_);
}

bool ShadowMap::init(int size, std::string& error) {
    size_ = size;
    if (!program_.build("shadow caster shader", glsl::kShadowCasterVertex, glsl::kShadowCasterFragment, nullptr,
                        error))
        return false;
    viewProjLoc_ = program_.uniform("uLightViewProj");
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear with a compare: the lookup blends four tests, a 2x2 PCF for the price of one fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "renderer: the shadow map's framebuffer is incomplete";
        return false;
    }
    glGenBuffers(1, &vbo_);
    return true;
}

bool ShadowMap::render(const DrawList& list, const CameraView& camera, GlResourceCache& cache) {
    const float sunLength = glm::length(list.lights.sun.direction);
    const glm::vec3& sun = list.lights.sun.color;
    if (!list.lights.hasSun || sunLength <= 0.0f || size_ <= 0 || std::max({sun.r, sun.g, sun.b}) < kFaintest) return false;
    const glm::vec3 dir = list.lights.sun.direction / sunLength;

    // A sphere round the view's first kReach metres: its corners on the near plane and where
    // the corner rays reach that far along the view.
    const glm::mat4 inv = glm::inverse(camera.projection * camera.view);
    const glm::vec3 forward = glm::normalize(glm::vec3(camera.view[0][2], camera.view[1][2], camera.view[2][2]));
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 xy(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f);
        const glm::vec4 n4 = inv * glm::vec4(xy, -1.0f, 1.0f), f4 = inv * glm::vec4(xy, 1.0f, 1.0f);
        const glm::vec3 n = glm::vec3(n4) / n4.w, f = glm::vec3(f4) / f4.w;
        const float dn = glm::dot(n - camera.position, forward), df = glm::dot(f - camera.position, forward);
        const float t = df > dn ? std::clamp((kReach - dn) / (df - dn), 0.0f, 1.0f) : 1.0f;
        corners[2 * i] = n;
        corners[2 * i + 1] = n + (f - n) * t;
        centre += corners[2 * i] + corners[2 * i + 1];
    }
    centre /= 8.0f;
    float radius = 1.0f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    radius = std::min(std::ceil(radius / kRadiusStep) * kRadiusStep, kMaxRadius);

    // The sun's axes without a translation, so a world point keeps its place in them and the
    // centre can be held to whole texels: the shadows' edges do not crawl as the view moves.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 axes = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    texel_ = 2.0f * radius / static_cast<float>(size_);
    glm::vec3 c = glm::vec3(axes * glm::vec4(centre, 1.0f));
    c.x = std::round(c.x / texel_) * texel_;
    c.y = std::round(c.y / texel_) * texel_;
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * kDepth);
    const glm::mat4 lightViewProj =
        projection * glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, kDepth - c.z)) * axes;
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    matrix_ = toUnit * lightViewProj;

    // Lit, opaque things of the camera's layers that reach into the sun's box, by mesh.
    box_ = Frustum(lightViewProj);
    casters_.clear();
    for (const DrawItem& item : list.items) {
        if (!item.mesh || !item.material || item.material->kind() != ShaderKind::Lit || !camera.seesLayer(item.layer))
            continue;
        const GlResourceCache::GpuMesh& g = cache.mesh(*item.mesh);
        if (g.indexCount == 0) continue;
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        if (g.radius * scale > kMaxCasterRadius || !box_.sees(g.center, g.radius, item.model)) continue;
        casters_.push_back({&g, item.model});
    }
    std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    models_.clear();
    for (const Caster& k : casters_)
        models_.push_back(k.model);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (casters_.empty()) return true;
    // The outermost texels stay clear: lookups past the map's edge clamp to them and read lit.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size_ - 2, size_ - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Back faces only: what faces away from the sun is unlit anyway, so the map's own
    // roughness never shows as speckles on the lit faces; the offset covers the rest.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (models_.size() > capacity_) capacity_ = std::max(models_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(glm::mat4)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(models_.size() * sizeof(glm::mat4)), models_.data());
    for (std::size_t i = 0; i < casters_.size();) {
        std::size_t n = 1;
        while (i + n < casters_.size() && casters_[i + n].mesh == casters_[i].mesh)
            ++n;
        const auto& g = *static_cast<const GlResourceCache::GpuMesh*>(casters_[i].mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Only the placement: the main pass points the other instance attributes again.
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(3 + col);
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::mat4)),
                                  reinterpret_cast<void*>(i * sizeof(glm::mat4) + 16 * col));
            glVertexAttribDivisor(3 + col, 1);
        }
        for (GLuint a = 7; a <= 10; ++a)
            glDisableVertexAttribArray(a);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
        i += n;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return true;
}

} // namespace hp
