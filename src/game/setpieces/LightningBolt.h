#pragma once
// A forked lightning bolt drawn as soft glowing strips: a jagged trunk from `top` to `bottom`
// (the object's local space) with a few thinner forks, a white core inside a blue glow. Each
// time it is switched on it strikes with a new shape, so an animator flickering it on and off
// gives a different bolt every strike. Visual only: it draws from its own random numbers.
#include <array>
#include <span>

#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <cstdint>
#include <vector>

namespace hp {

class RenderSystem;

class LightningBolt : public Behaviour {
    HP_CLASS(LightningBolt)
  public:
    glm::vec3 top{0.0f, 0.3f, 0.55f};
    glm::vec3 bottom{0.0f, 0.0f, 0.55f};
    int forks = 3; ///< at most kMostForks
    float width = 0.004f;     ///< of the core at the top, in local units
    float glowWidth = 0.03f;  ///< of the glow around it
    float jag = 0.12f;        ///< sideways wander, a fraction of each step's length
    Color coreColor{1.0f};
    Color glowColor{0.55f, 0.7f, 1.0f, 0.7f};
    int seed = 7;

    /// A new shape: trunk then forks, as lines of points in local space.
    void strike();
    /// Local points of each branch, trunk first.
    std::span<const std::vector<glm::vec3>> branches() const { return {branches_.data(), count_}; }

    LightningBolt();

    void awake() override;
    void onEnable() override { strike(); }
    void lateUpdate() override;

  private:
    float random01();
    void jagged(std::vector<glm::vec3>& points, glm::vec3 from, glm::vec3 to, int steps);

    static constexpr int kTrunkSteps = 14, kForkSteps = 7, kMostForks = 6;

    std::array<std::vector<glm::vec3>, kMostForks + 1> branches_;
    std::array<ParticleEmitter, kMostForks + 1> cores_, glows_;
    std::size_t count_ = 0; // branches of the last strike, trunk first
    Material core_, glow_;
    RenderSystem* render_ = nullptr;
    std::uint32_t rng_ = 7;
};

} // namespace hp
