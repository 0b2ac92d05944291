#pragma once
// A particle effect on a scene object: wakes, sparks, blasts, fireworks, pick-up sparkles. Its
// material's "_TintColor" alpha scales the emission rate as well as the sprites' colour, so a
// behaviour that fades the tint fades the effect (a ship's wake follows its thrust).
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
    void onDisable() override { emitter_.clear(); }

  private:
    void settle();

    Material material_;
    ParticleEmitter emitter_;
    RenderSystem* render_ = nullptr;
    float playedFor_ = 0.0f;
    bool playing_ = false;
    bool burstPending_ = false;
};

} // namespace hp
