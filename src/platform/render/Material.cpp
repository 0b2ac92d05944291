#include "platform/render/Material.h"

#include <array>
#include <utility>

namespace hp {

Material::Material(ShaderKind kind, glm::vec4 color) : kind_(kind) {
    setColor("_Color", color);
}

void Material::setColor(std::string_view name, glm::vec4 value) {
    for (Property& p : colors_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    colors_.push_back({std::string(name), value});
}

glm::vec4 Material::color(std::string_view name, glm::vec4 fallback) const {
    for (const Property& p : colors_)
        if (p.name == name) return p.value;
    return fallback;
}

bool Material::hasColor(std::string_view name) const {
    for (const Property& p : colors_)
        if (p.name == name) return true;
    return false;
}

glm::vec4 Material::shadedColor() const {
    return color("_Color") * color("_TintColor") * color("_Tint");
}

namespace {
constexpr std::array<std::pair<const char*, ShaderKind>, 4> kKinds = {{
    {"unlit", ShaderKind::Unlit},
    {"lit", ShaderKind::Lit},
    {"transparent", ShaderKind::Transparent},
    {"additive", ShaderKind::Additive},
}};
} // namespace

bool shaderKindFromName(std::string_view name, ShaderKind& out) {
    for (const auto& [n, k] : kKinds)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

const char* shaderKindName(ShaderKind kind) {
    for (const auto& [n, k] : kKinds)
        if (k == kind) return n;
    return "lit";
}

} // namespace hp
