#include "platform/render/ParticleSystem.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"

namespace hp {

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
                                      .field("color", &ParticleSystem::color)
                                      .field("colors", &ParticleSystem::colors)
                                      .method("Play", &ParticleSystem::Play)
                                      .method("Stop", &ParticleSystem::Stop)
                                      .method("Clear", &ParticleSystem::Clear);
    return info;
}

void ParticleSystem::settle() {
    ParticleSettings& s = emitter_.settings;
    s.rate = rate;
    s.lifetime = lifetime;
    s.speed = speed;
    s.spreadDegrees = spreadDegrees;
    s.startSize = startSize;
    s.endSize = endSize;
    for (std::size_t i = 0; i < s.colorOverLife.size() && i < colorOverLife.size(); ++i)
        s.colorOverLife[i] = colorOverLife[i];
    s.gravity = gravity;
    s.drag = drag;
    s.maxParticles = maxParticles;
}

void ParticleSystem::awake() {
    material_ = Material(shader, color);
    for (const ColorProperty& p : colors)
        material_.setColor(p.name, p.value);
    render_ = engine().subsystem<RenderSystem>();
    settle();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playedFor_ = 0.0f;
    burstPending_ = burst > 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    emitter_.clear();
}

void ParticleSystem::lateUpdate() {
    const float dt = Time::deltaTime();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (burstPending_) {
        emitter_.burst(burst, toWorld);
        burstPending_ = false;
    }
    if (playing_ && duration > 0.0f && (playedFor_ += dt) >= duration) playing_ = false;
    // A tint that fades out thins the effect out as well.
    const float tint = material_.hasColor("_TintColor") ? material_.color("_TintColor").a : 1.0f;
    emitter_.settings.rate = rate * std::max(0.0f, tint);
    emitter_.setEmitting(playing_ && tint > 0.0f);
    emitter_.update(dt, toWorld);
    if (render_ && !emitter_.particles().empty())
        render_->submitParticles({&emitter_, &material_, gameObject().layer()});
}

} // namespace hp
