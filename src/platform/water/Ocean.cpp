#include "platform/water/Ocean.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace hp {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// Wind from the south-west. Long swell keeps close to the wind, short chop spreads wide.
// Each wave has a * k near 0.016 at scale 1 (0.08 at scale 5), so no single crest breaks and
// the sum of steepness * a * k stays near 0.6 at scale 5: the surface never folds.
struct WaveRow {
    float angleDeg, amplitude, wavelength, steepness, phase;
};
constexpr std::array<WaveRow, kMaxWaves> kDefaultWaves{{
    {38.0f, 0.150f, 60.0f, 0.70f, 0.00f},
    {52.0f, 0.100f, 45.0f, 0.70f, 1.70f},
    {27.0f, 0.080f, 33.0f, 0.70f, 4.10f},
    {61.0f, 0.060f, 24.0f, 0.70f, 2.50f},
    {14.0f, 0.045f, 17.0f, 0.60f, 5.30f},
    {78.0f, 0.035f, 12.5f, 0.60f, 0.90f},
    {3.0f, 0.025f, 9.0f, 0.60f, 3.60f},
    {95.0f, 0.020f, 7.0f, 0.60f, 1.20f},
    {-12.0f, 0.015f, 5.5f, 0.50f, 4.80f},
    {108.0f, 0.012f, 4.5f, 0.50f, 2.20f},
    {-25.0f, 0.010f, 3.6f, 0.50f, 5.90f},
    {120.0f, 0.008f, 3.0f, 0.50f, 0.40f},
}};

// Stop once the rest point maps within a tenth of a millimetre of the asked point.
constexpr float kInversionTolerance = 1e-4f;
constexpr int kMaxInversionSteps = 8;

} // namespace

Ocean::Ocean() : Ocean(defaultWaves()) {}

Ocean::Ocean(const WaveSet& waves) : waves_(waves) {
    prepare();
}

WaveSet Ocean::defaultWaves() {
    WaveSet set;
    for (std::size_t i = 0; i < kDefaultWaves.size(); ++i) {
        const WaveRow& row = kDefaultWaves[i];
        const float rad = row.angleDeg * (kTwoPi / 360.0f);
        Wave& w = set.waves[i];
        w.direction = {std::cos(rad), std::sin(rad)};
        w.amplitude = row.amplitude;
        w.wavelength = row.wavelength;
        w.steepness = row.steepness;
        w.phase = row.phase;
    }
    set.count = kMaxWaves;
    return set;
}

void Ocean::setWaves(const WaveSet& waves) {
    waves_ = waves;
    prepare();
}

void Ocean::prepare() {
    waves_.count = std::clamp(waves_.count, 0, kMaxWaves);
    for (int i = 0; i < waves_.count; ++i) {
        const Wave& w = waves_.waves[static_cast<std::size_t>(i)];
        Term& t = terms_[static_cast<std::size_t>(i)];
        const float len = glm::length(w.direction);
        const glm::vec2 dir = len > 0.0f ? w.direction / len : glm::vec2(1.0f, 0.0f);
        t.dirX = dir.x;
        t.dirZ = dir.y;
        t.amplitude = w.amplitude;
        t.k = kTwoPi / std::max(w.wavelength, 1e-3f);
        t.omega = std::sqrt(kGravity * t.k);
        t.steepness = w.steepness;
        t.phase = w.phase;
    }
    stepTime_ = std::numeric_limits<float>::quiet_NaN(); // the per-step terms are stale
}

glm::vec3 Ocean::displacement(float x0, float z0, float t) const {
    glm::vec3 d(0.0f);
    for (int i = 0; i < waves_.count; ++i) {
        const Term& w = terms_[static_cast<std::size_t>(i)];
        const float a = w.amplitude * scale;
        const float f = w.k * (w.dirX * x0 + w.dirZ * z0) - w.omega * t + w.phase;
        const float q = w.steepness * a * std::cos(f);
        d.x += q * w.dirX;
        d.y += a * std::sin(f);
        d.z += q * w.dirZ;
    }
    return d;
}

namespace {
// The surface at rest point p: sway, height, the sway's Jacobian and the height's gradient.
struct Sample {
    float dx = 0, dz = 0, height = 0;
    float jxx = 0, jxz = 0, jzz = 0;
    float gx = 0, gz = 0;
};
} // namespace

// The per-wave products that depend only on the step's time and scale, worked out once per
// step instead of once per probe. Each is the same product, of the same operands in the same
// order, as the per-probe sum used to compute, so every sample keeps its exact bits.
const Ocean::StepLanes& Ocean::stepTerms(float t) const {
    if (!(t == stepTime_ && scale == stepScale_)) {
        step_ = {};
        for (int i = 0; i < waves_.count; ++i) {
            const Term& w = terms_[static_cast<std::size_t>(i)];
            const float a = w.amplitude * scale;
            const float q = w.steepness * a;
            const StepTerm s{w.dirX, w.dirZ, w.k, w.omega * t, w.phase, a, q * w.dirX, q * w.dirZ, -q * w.k, a * w.k};
            step_.dirX[i] = s.dirX;
            step_.dirZ[i] = s.dirZ;
            step_.k[i] = s.k;
            step_.omegaT[i] = s.omegaT;
            step_.phase[i] = s.phase;
            step_.a[i] = s.a;
            step_.qx[i] = s.qx;
            step_.qz[i] = s.qz;
            step_.nqk[i] = s.nqk;
            step_.ak[i] = s.ak;
        }
        stepTime_ = t;
        stepScale_ = scale;
    }
    return step_;
}

static Sample sampleAt(const Ocean::StepLanes& w, int count, float px, float pz) {
    // In passes over every wave slot, each a plain loop of one kind of product, so the compiler
    // works several waves at once; the sines are the one pass that cannot. Every value is the
    // same expression as a wave at a time, and each sum still adds in wave order: the same bits.
    alignas(16) float phases[kMaxWaves], sines[kMaxWaves] = {}, cosines[kMaxWaves] = {};
    for (int i = 0; i < kMaxWaves; ++i)
        phases[i] = w.k[i] * (w.dirX[i] * px + w.dirZ[i] * pz) - w.omegaT[i] + w.phase[i];
    for (int i = 0; i < count; ++i)
        ::sincosf(phases[i], &sines[i], &cosines[i]); // one call for both: the buoyancy's main cost
    alignas(16) float dx[kMaxWaves], dz[kMaxWaves], height[kMaxWaves], jxx[kMaxWaves], jxz[kMaxWaves],
        jzz[kMaxWaves], gx[kMaxWaves], gz[kMaxWaves];
    for (int i = 0; i < kMaxWaves; ++i) {
        const float sn = sines[i], c = cosines[i];
        dx[i] = w.qx[i] * c;
        dz[i] = w.qz[i] * c;
        height[i] = w.a[i] * sn;
        const float g = w.nqk[i] * sn; // d(q cos f)/df * df/dp along dir
        jxx[i] = g * w.dirX[i] * w.dirX[i];
        jxz[i] = g * w.dirX[i] * w.dirZ[i];
        jzz[i] = g * w.dirZ[i] * w.dirZ[i];
        const float h = w.ak[i] * c; // d(a sin f)/df
        gx[i] = h * w.dirX[i];
        gz[i] = h * w.dirZ[i];
    }
    Sample s;
    int i = 0;
#if defined(__SSE2__)
    // The eight sums side by side in two registers, four waves at a time turned from columns
    // into rows; each lane still adds its waves one after another, in order.
    __m128 sumsA = _mm_setzero_ps(), sumsB = _mm_setzero_ps(); // dx dz height jxx | jxz jzz gx gz
    for (; i + 4 <= count; i += 4) {
        __m128 a0 = _mm_load_ps(dx + i), a1 = _mm_load_ps(dz + i), a2 = _mm_load_ps(height + i),
               a3 = _mm_load_ps(jxx + i);
        __m128 b0 = _mm_load_ps(jxz + i), b1 = _mm_load_ps(jzz + i), b2 = _mm_load_ps(gx + i),
               b3 = _mm_load_ps(gz + i);
        _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
        _MM_TRANSPOSE4_PS(b0, b1, b2, b3);
        sumsA = _mm_add_ps(sumsA, a0);
        sumsB = _mm_add_ps(sumsB, b0);
        sumsA = _mm_add_ps(sumsA, a1);
        sumsB = _mm_add_ps(sumsB, b1);
        sumsA = _mm_add_ps(sumsA, a2);
        sumsB = _mm_add_ps(sumsB, b2);
        sumsA = _mm_add_ps(sumsA, a3);
        sumsB = _mm_add_ps(sumsB, b3);
    }
    alignas(16) float sums[8];
    _mm_store_ps(sums, sumsA);
    _mm_store_ps(sums + 4, sumsB);
    s.dx = sums[0];
    s.dz = sums[1];
    s.height = sums[2];
    s.jxx = sums[3];
    s.jxz = sums[4];
    s.jzz = sums[5];
    s.gx = sums[6];
    s.gz = sums[7];
#endif
    for (; i < count; ++i) {
        s.dx += dx[i];
        s.dz += dz[i];
        s.height += height[i];
        s.jxx += jxx[i];
        s.jxz += jxz[i];
        s.jzz += jzz[i];
        s.gx += gx[i];
        s.gz += gz[i];
    }
    return s;
}

/// One Newton step towards the rest point whose displaced position is (x, z).
static glm::vec2 newtonStep(const Sample& s, float px, float pz, float x, float z) {
    const float rx = px + s.dx - x;
    const float rz = pz + s.dz - z;
    const float m00 = 1.0f + s.jxx, m01 = s.jxz, m11 = 1.0f + s.jzz;
    const float det = m00 * m11 - m01 * m01;
    return {-(m11 * rx - m01 * rz) / det, -(m00 * rz - m01 * rx) / det};
}

float Ocean::heightAt(float x, float z, float t) const {
    // Solve p + D(p) = (x, z) for the rest point p by Newton steps on the 2x2 system. The sway's
    // Jacobian stays below the fold measure (< 1), so I + J is invertible and this converges in
    // two or three steps even in a storm.
    float px = x, pz = z;
    float height = 0.0f;
    for (int step = 0; step < kMaxInversionSteps; ++step) {
        const Sample s = sampleAt(stepTerms(t), waves_.count, px, pz);
        height = s.height;
        if (std::abs(px + s.dx - x) < kInversionTolerance && std::abs(pz + s.dz - z) < kInversionTolerance)
            break;
        const glm::vec2 d = newtonStep(s, px, pz, x, z);
        px += d.x;
        pz += d.y;
    }
    return height;
}

float Ocean::heightNear(float x, float z, float t, Track& track) const {
    // The rest point moves on by about last step's drift; one sample there gives the Newton step
    // that corrects the guess, and the height's gradient carries the sampled height along that
    // small step. The correction is only the drift's change, so the second-order error is tiny.
    const glm::vec2 guess = track.rest + track.drift;
    const Sample s = sampleAt(stepTerms(t), waves_.count, guess.x, guess.y);
    const glm::vec2 d = newtonStep(s, guess.x, guess.y, x, z);
    const glm::vec2 rest = guess + d;
    track.drift = rest - track.rest;
    track.rest = rest;
    // The surface's tangents along the rest point's x and z, crossed: the same sample gives them.
    const glm::vec3 alongX(1.0f + s.jxx, s.gx, s.jxz), alongZ(s.jxz, s.gz, 1.0f + s.jzz);
    track.normal = glm::normalize(glm::cross(alongZ, alongX));
    return s.height + s.gx * d.x + s.gz * d.y;
}

float Ocean::foldMeasure() const {
    float sum = 0.0f;
    for (int i = 0; i < waves_.count; ++i) {
        const Term& w = terms_[static_cast<std::size_t>(i)];
        sum += w.steepness * w.amplitude * scale * w.k;
    }
    return sum;
}

} // namespace hp
