#pragma once
// A particle effect on a scene object: wakes, sparks, blasts, fireworks, pick-up sparkles. Its
// material's "_TintColor" alpha scales the emission rate as well as the sprites' colour, so a
// behaviour that fades the tint fades the effect (a ship's wake follows its thrust). With
// `fullRateSpeed` set the rate follows how fast the object moves too (bow spray).
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SceneFields.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <vector>

namespace hp {

class RenderSystem;

class ParticleSystem : public Behaviour {
    HP_CLASS(ParticleSystem)
  public:
    // Authored.
    float rate = 20.0f;    ///< particles per second at full tint
    float lifetime = 1.5f; ///< seconds
    float speed = 2.0f;    ///< m/s along the object's +z
    float spreadDegrees = 15.0f;
    float startSize = 0.4f; ///< metres
    float endSize = 1.2f;
    std::vector<Color> colorOverLife{Color(1.0f), Color(1.0f),
                                     Color(1.0f, 1.0f, 1.0f, 0.0f)}; ///< birth, half, death
    glm::vec3 gravity{0.0f, -1.0f, 0.0f};
    float drag = 0.5f;
    int maxParticles = 256;
    int burst = 0;         ///< particles thrown out at once when it starts playing
    float duration = 0.0f; ///< seconds of emission, 0 for as long as it plays
    bool playOnAwake = true;
    ShaderKind shader = ShaderKind::Additive;
    ParticleShape shape = ParticleShape::Sprite;
    float stretch = 0.05f;            ///< streak length in seconds of travel
    glm::vec3 box{0.0f};              ///< world-aligned box particles start in (rain)
    glm::vec3 boxCentre{0.0f};        ///< where that box sits, in the object's space
    glm::vec3 startVelocity{0.0f};    ///< world space, added at birth
    int arms = 1;                     ///< 2 or 3 for a V-shaped wake, see ParticleSettings
    float armDegrees = 0.0f;
    float fullRateSpeed = 0.0f;       ///< m/s of the object at which it emits at full rate; 0 always
    bool onWater = false;             ///< particles ride the sea's surface as it heaves (wakes)
    Color color{1.0f};                 ///< the material's "_Color"
    std::vector<ColorProperty> colors; ///< further named colours ("_TintColor")

    Material& material() { return material_; }
    const ParticleEmitter& emitter() const { return emitter_; }
    bool isPlaying() const { return playing_; }
    /// Live particles now.
    int particleCount() const { return static_cast<int>(emitter_.particles().size()); }

    void Play();
    void Stop(); ///< stops emitting; live particles run out
    void Clear();

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override { Clear(); }

  private:
    void settle();

    Material material_;
    ParticleEmitter emitter_;
    RenderSystem* render_ = nullptr;
    float playedFor_ = 0.0f;
    bool playing_ = false;
    bool burstPending_ = false;
    bool placed_ = false; // lastPosition_ holds last frame's position
    glm::vec3 lastPosition_{0.0f};
};

} // namespace hp
