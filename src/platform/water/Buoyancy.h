#pragma once
// Keeps a body afloat: each probe point under the hull pushes by how deep it is under the
// active ocean surface (clamped), damped by its vertical speed, so heave, pitch and roll follow
// the waves. The push is along the normal of the water under the hull: straight up in calm
// water, leaning with a swell's flank. Switched off, the hull sinks.
//
// The hull also grips the water (a keel and the hull's side), in proportion to the probes under:
// it takes off speed across the hull, and turn about its up axis up to a limit, so a ship holds
// its heading against the small turns the waves and its trim give it and still answers the
// wheel nearly as freely. Both are 0 by default: a hull that slides and spins as it floats.
//
// A propeller bites only as deep as it is in the water: a stern thrown clear of a wave pushes
// nothing and turns the hull with nothing. Whoever drives the ship scales its push and the
// push's torque by propellerImmersion(). No propellerDepth: always fully in.
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"
#include "platform/water/BuoyancyModel.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace hp {

class Buoyancy : public Component {
    HP_CLASS(Buoyancy)
  public:
    /// Probe points in the object's own axes, metres (under the hull: bow, stern, both sides).
    std::vector<glm::vec3> probes;
    float strength = 1000.0f; ///< N per metre of depth, per probe
    float maxDepth = 1.0f;    ///< m; deeper pushes no harder
    float damping = 100.0f;   ///< N per m/s of vertical speed, per submerged probe
    float lateralDrag = 0.0f; ///< 1/s: share of the speed across the hull taken off a second (all probes under)
    float yawDrag = 0.0f;     ///< 1/s: the same for the turn about the hull's up axis (typical 50)...
    float yawGrip = 0.0f;     ///< rad/s^2 per m/s of way: ...but never more turn a second than this (0: no limit)
    glm::vec3 propeller{0.0f};   ///< the propeller's point in the object's own axes, m
    float propellerDepth = 0.0f; ///< m of water over that point for a full bite (0: always full)

    /// Probes under water after the last fixed step.
    int submergedProbes() const { return submerged_; }
    /// Share of the propeller in the water after the last fixed step, 0 .. 1 (1 while switched off).
    float propellerImmersion() const { return propellerIn_; }

    void start() override;
    void fixedUpdate() override;
    void onDisable() override {
        submerged_ = 0;
        propellerIn_ = 1.0f;
    }

    std::string check() const;

  private:
    Rigidbody* body_ = nullptr;
    int submerged_ = 0;
    float propellerIn_ = 1.0f;
    Ocean::Track propellerRest_;
    std::vector<Ocean::Track> rest_; // the water's rest point under each probe, from the last step
    std::vector<std::pair<glm::vec3, float>> pushes_; // this step's probe points and their pushes
};

} // namespace hp
