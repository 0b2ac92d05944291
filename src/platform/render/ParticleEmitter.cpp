/*
 * Simulates the particles of one effect on the CPU. An update drops the particles whose time is
 * up, moves the survivors, then turns rate and elapsed time into whole calls of spawn, which burst
 * uses as well. The list stays in birth order, because erasing keeps the order and new particles
 * go on the end. Random values come from the emitter's own generator, so a result depends on the
 * seed and on the sequence of calls.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace hp {

// A zero seed becomes 1, since xorshift can never leave zero and each draw would then be 0.
ParticleEmitter::ParticleEmitter(ParticleSettings s, std::uint32_t seed)
    : settings(s), rng_(seed ? seed : 1) {
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
}

float ParticleEmitter::random01() {
    // xorshift32: cheap, and the same effect looks the same on every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and 1 is never reached.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

glm::vec3 ParticleEmitter::direction(float theta, float phi, float yaw) const {
    const glm::vec3 cone(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    // Turned about the emitter's y, for one arm of a V.
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {c * cone.x + s * cone.z, cone.y, -s * cone.x + c * cone.z};
}

void ParticleEmitter::spawn(const glm::mat4& world) {
    const int arms = std::clamp(settings.arms, 1, 3);
    // A group goes in whole or not at all; a partial one would shift the stride by which a ribbon
    // finds its arm.
    if (static_cast<int>(particles_.size()) + arms > settings.maxParticles) return;
    const float spread = glm::radians(settings.spreadDegrees);
    // The square root spreads directions about evenly over the cone's section, where a plain draw
    // would bunch them at the axis: 0.25 gives half the spread.
    const float theta = spread * std::sqrt(random01());
    const float phi = 2.0f * glm::pi<float>() * random01();
    const float speed = settings.speed * (1.0f + settings.speedJitter * (2.0f * random01() - 1.0f));
    const float lifetime =
        std::max(0.01f, settings.lifetime * (1.0f + settings.lifetimeJitter * (2.0f * random01() - 1.0f)));
    glm::vec3 at(world[3]);
    if (settings.box != glm::vec3(0.0f))
        at = glm::vec3(world * glm::vec4(settings.boxCentre, 1.0f)) + settings.box * glm::vec3(random01() - 0.5f, random01() - 0.5f, random01() - 0.5f);
    // Arms stay side by side in the list (they live and die together), so ribbon k takes every
    // arms-th particle.
    const float arm = glm::radians(settings.armDegrees);
    const float yaws[3] = {arms == 1 ? 0.0f : -arm, arms == 3 ? 0.0f : arm, arm};
    for (int k = 0; k < arms; ++k) {
        // The mirrored arm mirrors the jitter too, so the V stays symmetric.
        const float armPhi = arms > 1 && k == arms - 1 ? glm::pi<float>() - phi : phi;
        const glm::vec3 local = direction(theta, armPhi, yaws[k]);
        // With w = 0 the matrix's translation drops out, and normalising keeps its scale out of
        // the speed.
        const glm::vec3 dir = glm::normalize(glm::vec3(world * glm::vec4(local, 0.0f)));
        Particle p;
        p.position = at;
        p.velocity = dir * speed + settings.startVelocity;
        p.lifetime = lifetime;
        p.serial = serial_;
        particles_.push_back(p);
    }
    serial_ += 1.0f;
}

void ParticleEmitter::update(float dt, const glm::mat4& emitterToWorld) {
    // Clamped so that a long frame stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    // Retired in place so birth order holds: ribbons are drawn through it.
    std::erase_if(particles_, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
    for (Particle& p : particles_) {
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    if (!emitting_) return;
    // The fraction carries over: 20 per second at 0.02 s adds 0.4, so the third frame spawns one
    // and keeps 0.2. Groups refused by a full list are still paid off.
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

bool ParticleEmitter::place(const Particle& p) {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return false;
    particles_.push_back(p);
    return true;
}

void ParticleEmitter::reserve() {
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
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
