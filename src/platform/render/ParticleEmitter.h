#pragma once
// A CPU-simulated particle effect (wakes, sparks, fuel sparkle, rain). Particles live in world
// space; the renderer draws them as soft camera-facing sprites, streaks or ribbons coloured by age.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace hp {

/// How the renderer draws an effect's particles.
enum class ParticleShape {
    Sprite, ///< a soft round sprite each
    Streak, ///< a soft sprite stretched along its velocity (rain)
    Ribbon, ///< a soft strip through the particles in birth order, one per arm (wakes, bolts)
};

struct ParticleSettings {
    float rate = 20.0f;           ///< particles per second while emitting
    float lifetime = 1.5f;        ///< seconds
    float lifetimeJitter = 0.25f; ///< fraction of lifetime varied at random
    float speed = 2.0f;           ///< metres per second along the emitter's +z
    float speedJitter = 0.3f;     ///< fraction
    float spreadDegrees = 15.0f;  ///< half angle of the emission cone
    float startSize = 0.4f;       ///< metres
    float endSize = 1.2f;         ///< metres
    /// Colour at birth, half life and death; alpha fades the sprite.
    std::array<glm::vec4, 3> colorOverLife{glm::vec4(1.0f), glm::vec4(1.0f),
                                           glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    glm::vec3 gravity{0.0f, -1.0f, 0.0f}; ///< metres per second squared
    float drag = 0.5f;                    ///< fraction of velocity lost per second
    int maxParticles = 256;
    /// Size of a world-aligned box around the emitter that particles start anywhere in (rain).
    glm::vec3 box{0.0f};
    glm::vec3 boxCentre{0.0f}; ///< in the emitter's space, so a box can sit ahead of a camera
    glm::vec3 startVelocity{0.0f}; ///< world-space velocity added at birth
    /// Particles come in groups of `arms` with one lifetime; 2 or 3 mirror the direction
    /// `armDegrees` either side of +z (about the emitter's y) for a V-shaped wake; 3 adds one
    /// straight along +z between them.
    int arms = 1;
    float armDegrees = 0.0f;
    ParticleShape shape = ParticleShape::Sprite;
    float stretch = 0.05f; ///< streak length in seconds of travel
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float serial = 0.0f; ///< groups emitted before it, where a ribbon's texture sits on it
};

class ParticleEmitter {
  public:
    explicit ParticleEmitter(ParticleSettings settings = {}, std::uint32_t seed = 1);

    ParticleSettings settings;

    /// Ages, moves and retires particles, then emits at `rate` from `emitterToWorld`.
    void update(float dt, const glm::mat4& emitterToWorld);
    /// Emits `count` groups of particles at once (a spark burst).
    void burst(int count, const glm::mat4& emitterToWorld);
    /// Places a still particle by hand (a bolt's points); false when full.
    bool place(const Particle& p);
    void setEmitting(bool on) { emitting_ = on; }
    bool emitting() const { return emitting_; }
    void clear();
    /// Room for settings.maxParticles, so that emitting never grows the buffer mid-effect.
    void reserve();

    const std::vector<Particle>& particles() const { return particles_; }
    std::vector<Particle>& particles() { return particles_; }
    /// Colour and size at a fraction of life in [0, 1].
    glm::vec4 colorAt(float lifeFraction) const;
    float sizeAt(float lifeFraction) const;

  private:
    void spawn(const glm::mat4& emitterToWorld);
    glm::vec3 direction(float theta, float phi, float yaw) const;
    float random01();

    std::vector<Particle> particles_;
    float carry_ = 0.0f; // fraction of a particle owed from earlier frames
    float serial_ = 0.0f;
    bool emitting_ = true;
    std::uint32_t rng_;
};

} // namespace hp
