#pragma once
// Authored value types of the render components, each checked when the scene loads so a bad
// name is reported with file, object path and field instead of failing later on screen.
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/runtime/Reflect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace hp {

/// A procedural mesh by name (see primitives::byName: "Cube", "Hull", the flat "Star", ...), or
/// a mesh file under the asset folder ("meshes/Player1.mesh", see MeshFile.h), read as the
/// scene loads so a broken file is reported with the object that names it.
struct PrimitiveName {
    std::string name = "Cube";
    std::shared_ptr<const Mesh> file; ///< the loaded file, null for a built-in shape
};

/// Layers a camera sees: authored as a bit mask (-1 for every layer) or a list of layer names.
struct LayerMask {
    std::uint32_t bits = 0xffffffffu;
};

/// A named colour property of a material: { "name": "_TintColor", "value": [1, 1, 1, 1] }.
struct ColorProperty {
    HP_RECORD(ColorProperty)
    std::string name;
    Color value{1.0f};
};

void decodeValue(const Json& j, PrimitiveName& out, LoadContext& ctx);
void decodeValue(const Json& j, LayerMask& out, LoadContext& ctx);

template <> struct EnumNames<ShaderKind> {
    static constexpr std::array names{"unlit", "lit", "transparent", "additive"};
};

template <> struct EnumNames<ParticleShape> {
    static constexpr std::array names{"sprite", "streak", "ribbon"};
};

template <> struct EnumNames<ClearMode> {
    static constexpr std::array names{"color", "skybox", "depth", "nothing"};
};

template <> struct EnumNames<ViewportShape> { static constexpr std::array names{"rect", "disc"}; };

} // namespace hp
