#pragma once
// How a surface is shaded: a shader kind, named colour properties ("_Color", "_TintColor",
// "_Tint", ...) and an optional texture. The game changes colours by name every frame, so setting
// an existing property never allocates.
#include "platform/render/Texture.h"

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

enum class ShaderKind {
    Unlit,       ///< colour times texture, no lighting
    Lit,         ///< lit by the scene's directional and point lights
    Transparent, ///< alpha blended, drawn after opaque things, far to near
    Additive,    ///< added onto what is behind (glows, sparks, wakes)
};

class Material {
  public:
    Material() = default;
    explicit Material(ShaderKind kind, glm::vec4 color = glm::vec4(1.0f));

    ShaderKind kind() const { return kind_; }
    void setKind(ShaderKind kind) { kind_ = kind; }

    /// Sets a colour property, adding it the first time.
    void setColor(std::string_view name, glm::vec4 value);
    /// The named colour, or `fallback` when the material has none of that name.
    glm::vec4 color(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    bool hasColor(std::string_view name) const;

    /// What the shaders multiply by: the product of "_Color", "_TintColor" and "_Tint", each
    /// white when absent, so whichever name a scene or the game uses takes effect.
    glm::vec4 shadedColor() const;

    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const Texture* texture() const { return texture_.get(); }

    /// A greyscale detail texture tiled over the surface by its position (one tile every `scale`
    /// metres) and laid over the colour, mid grey leaving it as it is; null for none.
    void setDetail(std::shared_ptr<Texture> texture, float scale) {
        detail_ = std::move(texture);
        detailScale_ = scale;
    }
    const Texture* detail() const { return detail_.get(); }
    float detailScale() const { return detailScale_; }

    /// Draw order among transparent things of the same distance (higher later).
    int renderQueue = 0;

  private:
    struct Property {
        std::string name; // short enough to live in the string itself
        glm::vec4 value;
    };
    const Property* find(std::string_view name) const;
    ShaderKind kind_ = ShaderKind::Lit;
    // The first few properties live in the material, so making one (an object waking with its
    // renderer) takes no heap; more go to the list.
    static constexpr std::size_t kInline = 4;
    std::array<Property, kInline> inline_{};
    std::size_t inlineCount_ = 0;
    std::vector<Property> colors_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> detail_;
    float detailScale_ = 1.0f;
};

/// Shader kinds by the names scene files use ("unlit", "lit", "transparent", "additive").
bool shaderKindFromName(std::string_view name, ShaderKind& out);
const char* shaderKindName(ShaderKind kind);

} // namespace hp
