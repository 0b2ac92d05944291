/*
 * Drives a ParticleEmitter from a scene object. On awake the authored fields are copied into the
 * emitter's settings and the material is built; after that, lateUpdate does the work of each
 * frame. It fires a pending burst, scales the emission rate by the tint's alpha and the object's
 * speed, advances the simulation, optionally lifts the particles onto the sea, and submits them
 * for drawing. Play and Stop only set flags that the next lateUpdate reads.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/water/OceanSurface.h"

namespace hp {
namespace {
// Metres above the sea, and more per unit of wave scale, so the foam clears the swell between
// its points (a storm's crests would cut it into pieces).
constexpr float kWaterLift = 0.1f, kWaterLiftPerScale = 0.1f;
}

// Built on the first call and shared afterwards. The strings are the names the members are
// registered under, so renaming a member here leaves the registered name as it was.
const ClassInfo& ParticleSystem::staticClass() {
    static const ClassInfo info = ClassBuilder<ParticleSystem>("ParticleSystem")
                                      .field("rate", &ParticleSystem::rate)
                                      .field("lifetime", &ParticleSystem::lifetime)
                                      .field("speed", &ParticleSystem::speed)
                                      .field("spreadDegrees", &ParticleSystem::spreadDegrees)
                                      .field("startSize", &ParticleSystem::startSize)
                                      .field("endSize", &ParticleSystem::endSize)
                                      .field("colorOverLife", &ParticleSystem::colorOverLife)
                                      .field("gravity", &ParticleSystem::gravity)
                                      .field("drag", &ParticleSystem::drag)
                                      .field("maxParticles", &ParticleSystem::maxParticles)
                                      .field("burst", &ParticleSystem::burst)
                                      .field("duration", &ParticleSystem::duration)
                                      .field("playOnAwake", &ParticleSystem::playOnAwake)
                                      .field("shader", &ParticleSystem::shader)
                                      .field("shape", &ParticleSystem::shape)
                                      .field("stretch", &ParticleSystem::stretch)
                                      .field("box", &ParticleSystem::box)
                                      .field("boxCentre", &ParticleSystem::boxCentre)
                                      .field("startVelocity", &ParticleSystem::startVelocity)
                                      .field("arms", &ParticleSystem::arms)
                                      .field("armDegrees", &ParticleSystem::armDegrees)
                                      .field("fullRateSpeed", &ParticleSystem::fullRateSpeed)
                                      .field("onWater", &ParticleSystem::onWater)
                                      .field("color", &ParticleSystem::color)
                                      .field("colors", &ParticleSystem::colors)
                                      .method("Play", &ParticleSystem::Play)
                                      .method("Stop", &ParticleSystem::Stop)
                                      .method("Clear", &ParticleSystem::Clear);
    return info;
}

// Runs from awake only, so a later change to one of these fields does not reach the emitter,
// except for rate, which lateUpdate reads again. The two jitter settings are not copied and keep
// their ParticleSettings defaults.
void ParticleSystem::settle() {
    ParticleSettings& s = emitter_.settings;
    s.rate = rate;
    s.lifetime = lifetime;
    s.speed = speed;
    s.spreadDegrees = spreadDegrees;
    s.startSize = startSize;
    s.endSize = endSize;
    // The authored list may have any length: extra colours are ignored, and missing ones leave the
    // default for that stage of life.
    for (std::size_t i = 0; i < s.colorOverLife.size() && i < colorOverLife.size(); ++i)
        s.colorOverLife[i] = colorOverLife[i];
    s.gravity = gravity;
    s.drag = drag;
    s.maxParticles = maxParticles;
    s.box = box;
    s.boxCentre = boxCentre;
    s.startVelocity = startVelocity;
    s.arms = arms;
    s.armDegrees = armDegrees;
    s.shape = shape;
    s.stretch = stretch;
    emitter_.reserve();
}

void ParticleSystem::awake() {
    material_ = Material(shader, color);
    for (const ColorProperty& p : colors)
        material_.setColor(p.name, p.value);
    render_ = engine().subsystem<RenderSystem>();
    settle();
}

void ParticleSystem::onEnable() {
    // Runs each time the object is enabled, so switching it off and on again restarts the effect.
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playedFor_ = 0.0f;
    // The burst waits for lateUpdate, which has the object's matrix for that frame.
    burstPending_ = burst > 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    emitter_.clear();
    // Forgets the last position too, so that a jump made while the effect was cleared does not
    // count as speed on the next frame.
    placed_ = false;
}

void ParticleSystem::lateUpdate() {
    const float dt = Time::deltaTime();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (burstPending_) {
        // Burst particles ignore the tint, and the update below already ages and moves them by
        // this frame's dt.
        emitter_.burst(burst, toWorld);
        burstPending_ = false;
    }
    // The clock runs only while playing with a duration set. Reaching the end stops emission,
    // while live particles are still updated and drawn below.
    if (playing_ && duration > 0.0f && (playedFor_ += dt) >= duration) playing_ = false;
    // A tint that fades out thins the effect out as well.
    float tint = material_.hasColor("_TintColor") ? material_.color("_TintColor").a : 1.0f;
    const glm::vec3 here(toWorld[3]);
    if (fullRateSpeed > 0.0f) {
        // Zero on the first frame after a clear and when no time has passed, which also avoids
        // dividing by zero.
        const float moved = placed_ && dt > 0.0f ? glm::length(here - lastPosition_) / dt : 0.0f;
        // Capped at 1, so going faster adds nothing. At half of fullRateSpeed f is 0.5 and the
        // square leaves a quarter: a rate of 20 becomes 5.
        const float f = std::min(1.0f, moved / fullRateSpeed);
        tint *= f * f; // a ship bobbing at rest throws up next to nothing
    }
    lastPosition_ = here;
    placed_ = true;
    emitter_.settings.rate = rate * std::max(0.0f, tint);
    emitter_.setEmitting(playing_ && tint > 0.0f);
    emitter_.update(dt, toWorld);
    // Riding the swell is only looks: a run that draws nothing skips the sea's height per particle.
    const bool seen = render_ && render_->renderer().drawsPixels();
    if (const OceanSurface* sea = onWater && seen ? OceanSurface::active() : nullptr) {
        const float lift = kWaterLift + kWaterLiftPerScale * sea->scale;
        // Only the height is replaced, after the emitter has moved the particles, so gravity has
        // no visible effect on them here. At a sea scale of 2 the lift is 0.3.
        for (Particle& p : emitter_.particles())
            p.position.y = sea->heightAt(p.position.x, p.position.z) + lift;
    }
    if (render_ && !emitter_.particles().empty())
        render_->submitParticles({&emitter_, &material_, gameObject().layer()});
}

} // namespace hp
