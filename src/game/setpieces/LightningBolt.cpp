/*
 * Generates a branched line in local space and draws it every frame as pairs of ribbon emitters,
 * one for the core and one for the glow. strike() rebuilds the shape and the ribbon widths, while
 * lateUpdate() only carries the stored points into world space, so the bolt keeps its shape
 * between strikes yet follows its object. The constructor sizes the buffers, awake() supplies the
 * materials and the renderer, and the random state runs on from strike to strike.
 */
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

// An xorshift generator: its state must not be zero, or it would stay zero for good. The top 24
// bits over 2^24 give a value from 0 up to but not including 1.
float LightningBolt::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void LightningBolt::awake() {
    // The colours are read only here, so a later change to either field does not reach the
    // materials.
    core_ = Material(ShaderKind::Additive, coreColor);
    glow_ = Material(ShaderKind::Additive, glowColor);
    render_ = engine().subsystem<RenderSystem>();
    // Zero and negative seeds fall back to 7, which keeps the generator off zero.
    rng_ = seed > 0 ? static_cast<std::uint32_t>(seed) : 7u;
}

void LightningBolt::jagged(std::vector<glm::vec3>& points, glm::vec3 from, glm::vec3 to, int steps) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Wander in the plane facing the viewer (local x/y), across the line.
    glm::vec3 across = glm::cross(along, glm::vec3(0.0f, 0.0f, 1.0f));
    // A line straight along z has a zero cross product, and normalising that would give NaN, so x
    // is used.
    across = glm::length(across) > 1e-6f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
    points.clear();
    float offset = 0.0f;
    const float step = length / static_cast<float>(steps);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(from + along * t + across * offset);
        // With jag 0.12 the offset changes by at most 0.3 of a step, and the damping below holds
        // it under 1.7 steps. The first point has none, but the last keeps its own, so a branch
        // ends near its target and not exactly on it.
        offset += (2.0f * random01() - 1.0f) * jag * step * 2.5f;
        offset *= 0.85f; // stays near its line
    }
}

// Room for the most branches a bolt may have is made with the object, at load: a storm switches
// its bolts on and strikes again and again mid-level.
LightningBolt::LightningBolt() {
    for (std::size_t b = 0; b < branches_.size(); ++b) {
        const int points = (b == 0 ? kTrunkSteps : kForkSteps) + 1;
        branches_[b].reserve(static_cast<std::size_t>(points));
        ParticleSettings s;
        s.shape = ParticleShape::Ribbon;
        s.maxParticles = points;
        s.colorOverLife = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.4f)};
        cores_[b] = ParticleEmitter(s);
        glows_[b] = ParticleEmitter(s);
    }
}

void LightningBolt::strike() {
    // Clamped to the arrays' size: 3 forks give 4 branches, 9 give 7, and a negative number leaves
    // the trunk alone.
    count_ = static_cast<std::size_t>(std::clamp(forks, 0, kMostForks)) + 1;
    for (std::size_t b = 0; b < count_; ++b) {
        const float scale = b == 0 ? 1.0f : 0.55f; // forks are thinner than the trunk
        for (int layer = 0; layer < 2; ++layer) {   // the core, then the glow round it
            ParticleSettings& s = (layer == 0 ? cores_ : glows_)[b].settings;
            s.startSize = (layer == 0 ? width : glowWidth) * scale;
            s.endSize = s.startSize * 0.35f; // thins towards its tip
        }
    }
    jagged(branches_.front(), top, bottom, kTrunkSteps);
    const std::vector<glm::vec3>& trunk = branches_.front();
    const float length = glm::length(bottom - top);
    for (std::size_t f = 1; f < count_; ++f) {
        // The trunk must be built first, as forks start from its points. It has 15, so this picks
        // index 2 to 10, clear of both ends.
        const auto at = static_cast<std::size_t>(2 + random01() * static_cast<float>(trunk.size() - 6));
        const glm::vec3 from = trunk[std::min(at, trunk.size() - 1)];
        const glm::vec3 down = glm::normalize(bottom - top);
        // Odd forks lean to one side and even ones to the other, by 0.45 to 0.85 sideways for each
        // unit down.
        const float side = (f % 2 == 1 ? 1.0f : -1.0f) * (0.45f + 0.4f * random01());
        const glm::vec3 dir = glm::normalize(down + glm::cross(down, glm::vec3(0.0f, 0.0f, 1.0f)) * side);
        jagged(branches_[f], from, from + dir * length * (0.22f + 0.2f * random01()), kForkSteps);
    }
}

void LightningBolt::lateUpdate() {
    if (!render_ || count_ == 0) return;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    for (std::size_t b = 0; b < count_; ++b) {
        const std::vector<glm::vec3>& points = branches_[b];
        for (ParticleEmitter* e : {&cores_[b], &glows_[b]}) {
            e->clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                Particle p;
                p.position = glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
                // Age stands for the place along the branch: trunk index 7 of 14 gets 0.5, so size
                // and colour over life become a taper from root to tip.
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
