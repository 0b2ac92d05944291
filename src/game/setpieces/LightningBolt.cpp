#include "game/setpieces/LightningBolt.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneFields.h"
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hp {

const ClassInfo& LightningBolt::staticClass() {
    static const ClassInfo info = ClassBuilder<LightningBolt>("LightningBolt")
                                      .field("top", &LightningBolt::top)
                                      .field("bottom", &LightningBolt::bottom)
                                      .field("forks", &LightningBolt::forks)
                                      .field("width", &LightningBolt::width)
                                      .field("glowWidth", &LightningBolt::glowWidth)
                                      .field("jag", &LightningBolt::jag)
                                      .field("coreColor", &LightningBolt::coreColor)
                                      .field("glowColor", &LightningBolt::glowColor)
                                      .field("seed", &LightningBolt::seed);
    return info;
}

float LightningBolt::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void LightningBolt::awake() {
    core_ = Material(ShaderKind::Additive, coreColor);
    glow_ = Material(ShaderKind::Additive, glowColor);
    render_ = engine().subsystem<RenderSystem>();
    rng_ = seed > 0 ? static_cast<std::uint32_t>(seed) : 7u;
}

std::vector<glm::vec3> LightningBolt::jagged(glm::vec3 from, glm::vec3 to, int steps) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Wander in the plane facing the viewer (local x/y), across the line.
    glm::vec3 across = glm::cross(along, glm::vec3(0.0f, 0.0f, 1.0f));
    across = glm::length(across) > 1e-6f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    float offset = 0.0f;
    const float step = length / static_cast<float>(steps);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(from + along * t + across * offset);
        offset += (2.0f * random01() - 1.0f) * jag * step * 2.5f;
        offset *= 0.85f; // stays near its line
    }
    return points;
}

void LightningBolt::strike() {
    branches_.clear();
    branches_.reserve(static_cast<std::size_t>(std::max(0, forks)) + 1); // keeps `trunk` valid
    branches_.push_back(jagged(top, bottom, 14));
    const std::vector<glm::vec3>& trunk = branches_.front();
    const float length = glm::length(bottom - top);
    for (int f = 0; f < forks; ++f) {
        const auto at = static_cast<std::size_t>(2 + random01() * static_cast<float>(trunk.size() - 6));
        const glm::vec3 from = trunk[std::min(at, trunk.size() - 1)];
        const glm::vec3 down = glm::normalize(bottom - top);
        const float side = (f % 2 == 0 ? 1.0f : -1.0f) * (0.45f + 0.4f * random01());
        const glm::vec3 dir = glm::normalize(down + glm::cross(down, glm::vec3(0.0f, 0.0f, 1.0f)) * side);
        branches_.push_back(jagged(from, from + dir * length * (0.22f + 0.2f * random01()), 7));
    }
    const std::size_t n = branches_.size();
    cores_.assign(n, ParticleEmitter());
    glows_.assign(n, ParticleEmitter());
    for (std::size_t b = 0; b < n; ++b) {
        const float scale = b == 0 ? 1.0f : 0.55f;
        for (ParticleEmitter* e : {&cores_[b], &glows_[b]}) {
            ParticleSettings& s = e->settings;
            s.shape = ParticleShape::Ribbon;
            s.maxParticles = static_cast<int>(branches_[b].size());
            const float w = (e == &cores_[b] ? width : glowWidth) * scale;
            s.startSize = w;
            s.endSize = w * 0.35f; // thins towards its tip
            s.colorOverLife = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.4f)};
        }
    }
}

void LightningBolt::lateUpdate() {
    if (!render_ || branches_.empty()) return;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    for (std::size_t b = 0; b < branches_.size(); ++b) {
        const std::vector<glm::vec3>& points = branches_[b];
        for (ParticleEmitter* e : {&cores_[b], &glows_[b]}) {
            e->clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                Particle p;
                p.position = glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
                p.age = static_cast<float>(i) / static_cast<float>(points.size() - 1);
                p.lifetime = 1.0f;
                e->place(p);
            }
        }
        render_->submitParticles({&glows_[b], &glow_, gameObject().layer()});
        render_->submitParticles({&cores_[b], &core_, gameObject().layer()});
    }
}

} // namespace hp
