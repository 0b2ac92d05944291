#pragma once
// One camera's pass for the renderer: matrices (left-handed, GL clip depth), the part of the
// frame it draws into, how it clears, and which layers it sees.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hp {

class Material;

enum class ClearMode {
    Color,     ///< fill with clearColor and clear depth
    Sky,       ///< draw the sky material, clear depth
    DepthOnly, ///< keep the pixels of cameras drawn before, clear depth
    Nothing,
};

/// What part of its viewport rect a camera draws into.
enum class ViewportShape {
    Rect, ///< the whole rect
    Disc, ///< a disc in the largest square centred in the rect: a round radar screen. Its depth
          ///< is always cleared; the clear colour fills the disc only.
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};                   ///< world position, for the ocean grid, fog and highlights
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f}; ///< normalised x, y, width, height; origin bottom left
    ClearMode clear = ClearMode::Color;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    const Material* sky = nullptr;         ///< used with ClearMode::Sky ("_Tint" tints it)
    std::uint32_t layerMask = 0xffffffffu; ///< bit n set: draws things on layer n
    float depth = 0.0f;                    ///< cameras draw from lowest to highest depth
    ViewportShape shape = ViewportShape::Rect;
    float padding = 0.0f; ///< Disc: the square shrinks by this fraction of its side on every edge
    float fogDensity = 0.0f; ///< per metre, toward the sky's horizon colour (Sky cameras only)

    /// True when this camera draws things on `layer` (0..31).
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0; }

    /// Perspective projection, vertical field of view in degrees, aspect = width / height.
    static glm::mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection showing `halfHeight` metres above and below the centre.
    static glm::mat4 orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
    /// View matrix looking from `eye` at `target`.
    static glm::mat4 lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

    /// The viewport in pixels (x, y from the bottom left, width, height) for a frame of `frame`
    /// pixels: the rect cut to the frame, or for a Disc the padded square the disc fills.
    glm::ivec4 pixelRect(glm::ivec2 frame) const;
    /// Width over height of the viewport in a frame of `frame` pixels.
    float aspect(glm::ivec2 frame) const;
};

} // namespace hp
