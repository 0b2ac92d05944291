#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace hp {

ParticleEmitter::ParticleEmitter(ParticleSettings s, std::uint32_t seed)
    : settings(s), rng_(seed ? seed : 1) {
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
}

float ParticleEmitter::random01() {
    // xorshift32: cheap, and the same effect looks the same on every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEmitter::spawn(const glm::mat4& world) {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    const float spread = glm::radians(settings.spreadDegrees);
    const float theta = spread * std::sqrt(random01());
    const float phi = 2.0f * glm::pi<float>() * random01();
    const glm::vec3 local(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    const glm::vec3 dir = glm::normalize(glm::vec3(world * glm::vec4(local, 0.0f)));
    Particle p;
    p.position = glm::vec3(world[3]);
    p.velocity = dir * settings.speed * (1.0f + settings.speedJitter * (2.0f * random01() - 1.0f));
    p.lifetime =
        std::max(0.01f, settings.lifetime * (1.0f + settings.lifetimeJitter * (2.0f * random01() - 1.0f)));
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, const glm::mat4& emitterToWorld) {
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back(); // order does not matter for additive or faint sprites
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    carry_ += settings.rate * dt;
    while (carry_ >= 1.0f) {
        spawn(emitterToWorld);
        carry_ -= 1.0f;
    }
}

void ParticleEmitter::burst(int count, const glm::mat4& emitterToWorld) {
    for (int i = 0; i < count; ++i)
        spawn(emitterToWorld);
}

void ParticleEmitter::clear() {
    particles_.clear();
    carry_ = 0.0f;
}

glm::vec4 ParticleEmitter::colorAt(float t) const {
    t = glm::clamp(t, 0.0f, 1.0f);
    const auto& c = settings.colorOverLife;
    return t < 0.5f ? glm::mix(c[0], c[1], t * 2.0f) : glm::mix(c[1], c[2], (t - 0.5f) * 2.0f);
}

float ParticleEmitter::sizeAt(float t) const {
    return glm::mix(settings.startSize, settings.endSize, glm::clamp(t, 0.0f, 1.0f));
}

} // namespace hp
