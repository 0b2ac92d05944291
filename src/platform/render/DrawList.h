#pragma once
// What one frame shows in 3D: the cameras, the things they may see, the lights and the ocean.
// The game layer refills it every frame (clear() keeps the capacity, so a steady frame does
// not allocate); the renderer draws it camera by camera in depth order.
#include "platform/render/CameraView.h"
#include "platform/render/LightSet.h"
#include "platform/render/OceanWaves.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace hp {

class Mesh;
class Material;
class ParticleEmitter;
class Texture;

inline constexpr int kMaxHulls = 8; ///< hulls the sea shader marks

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    int layer = 0; ///< 0..31, tested against each camera's layer mask
};

/// An ocean grid: its vertices are the rest points, moved by the waves in the vertex shader.
struct OceanDraw {
    const Mesh* grid = nullptr;         ///< a flat grid facing +y (primitives::plane)
    const Material* material = nullptr; ///< "_Color" deep water, "_HorizonColor" the far sea
    glm::mat4 model{1.0f};              ///< places the grid; the waves use world x and z
    OceanWaves waves;
    float time = 0.0f; ///< seconds, the t of the wave formula
    int layer = 0;
    /// Floating hulls, for the foam round them and their shadow on the water: centre x, z and
    /// half length, half beam; `hullHeadings` their bow directions in x, z.
    std::array<glm::vec4, kMaxHulls> hulls{};
    std::array<glm::vec2, kMaxHulls> hullHeadings{};
    int hullCount = 0;
    /// For a primitives::oceanGrid: its radius, rings and spokes, so only the rings round the
    /// hulls take the shader with their foam (0 rings: all of them), and the sky is drawn only
    /// above the grid's far edge (0 radius: all of it).
    float gridRadius = 0.0f;
    int gridRings = 0, gridSpokes = 0;
    /// Metres to the nearest shore over the level's water (ShoreField::bytes() in red, 255 for
    /// ShoreField::kMaxDistance and beyond), for the surf; null for none. `shoreRect`: the
    /// field's corner x, z and 1 / its size in x and z.
    const Texture* shore = nullptr;
    glm::vec4 shoreRect{0.0f};
};

/// A particle effect: camera-facing sprites, blended as its material's kind says (additive
/// materials add, every other kind blends by alpha).
struct ParticleDraw {
    const ParticleEmitter* emitter = nullptr;
    const Material* material = nullptr; ///< colour multiplies each particle's colour over life
    int layer = 0;
};

struct DrawList {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    std::vector<OceanDraw> oceans;
    std::vector<ParticleDraw> particles;
    LightSet lights;

    void clear() {
        cameras.clear();
        items.clear();
        oceans.clear();
        particles.clear();
        lights = LightSet{};
    }
};

} // namespace hp
