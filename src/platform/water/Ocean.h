#pragma once
// The sea surface as a sum of trochoidal waves (formula in WaveSet.h). Physics asks it for
// heights under buoyancy probes; the renderer gets the same waves through OceanUniforms.
#include "platform/water/WaveSet.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hp {

class Ocean {
  public:
    /// The game's default sea: twelve waves of swell and chop.
    Ocean();
    explicit Ocean(const WaveSet& waves);

    /// Deterministic twelve-wave set: swell 24..60 m long, chop down to 3 m, spread about the wind.
    /// Gentle at scale 1; at scale 5 a storm that throws a 10 m hull about; never folds up to scale 5.
    static WaveSet defaultWaves();

    /// Multiplies every wave height (and with it the sideways sway): 1 calm, 5 storm.
    float scale = 1.0f;

    const WaveSet& waves() const { return waves_; }
    void setWaves(const WaveSet& waves);

    /// Offset of the surface point that rests at (x0, 0, z0), t in seconds of game time:
    /// the point lies at (x0 + d.x, d.y, z0 + d.z).
    glm::vec3 displacement(float x0, float z0, float t) const;

    /// Height of the water surface above the world point (x, z) at time t, metres.
    /// Undoes the sideways sway, so this is the surface over (x, z), not over its rest point.
    float heightAt(float x, float z, float t) const;
    /// The water's rest point under a point that moves smoothly between calls (a probe under a
    /// hull, every fixed step), and how far it moved last time.
    struct Track {
        glm::vec2 rest{0.0f};
        glm::vec2 drift{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f}; ///< the surface's upward unit normal there, from the last call
    };
    /// heightAt for such a point from one sample instead of a search: the rest point is predicted
    /// from its drift and corrected by one Newton step. Within a millimetre in a storm once it has
    /// followed the point for two calls.
    float heightNear(float x, float z, float t, Track& track) const;

    /// Largest sum of steepness * amplitude * scale * wavenumber over the waves at this scale:
    /// the surface folds over itself only where this reaches 1.
    float foldMeasure() const;

    /// A wave's constants for one time and scale (a, omega t, q dir, -q k, a k): shared by every
    /// probe sampled in that fixed step.
    struct StepTerm {
        float dirX, dirZ, k, omegaT, phase, a, qx, qz, nqk, ak;
    };
    /// The same, each constant's waves side by side (unused waves zero), so a sample works on
    /// several waves at once.
    struct StepLanes {
        alignas(16) float dirX[kMaxWaves], dirZ[kMaxWaves], k[kMaxWaves], omegaT[kMaxWaves],
            phase[kMaxWaves], a[kMaxWaves], qx[kMaxWaves], qz[kMaxWaves], nqk[kMaxWaves], ak[kMaxWaves];
    };

  private:
    struct Term {
        float dirX, dirZ, amplitude, k, omega, steepness, phase;
    };
    void prepare();
    /// The step terms for time t at the current scale, remade when either changed. Not for
    /// sampling one Ocean from two threads at once.
    const StepLanes& stepTerms(float t) const;

    WaveSet waves_;
    std::array<Term, kMaxWaves> terms_{};
    mutable StepLanes step_{};
    mutable float stepTime_ = 0.0f, stepScale_ = 0.0f; // set stale by prepare()
};

} // namespace hp
