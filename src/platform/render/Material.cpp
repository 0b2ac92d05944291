/*
 * Stores a material's named colours and maps shader kinds to and from their names. The first few
 * colours fill a fixed inline array and later ones spill into a vector; find() searches both in
 * that order for the setter and the getters.
 */
#include "platform/render/Material.h"

#include <array>
#include <utility>

namespace hp {

Material::Material(ShaderKind kind, glm::vec4 color) : kind_(kind) {
    setColor("_Color", color);
}

const Material::Property* Material::find(std::string_view name) const {
    for (std::size_t i = 0; i < inlineCount_; ++i)
        if (inline_[i].name == name) return &inline_[i];
    for (const Property& p : colors_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::setColor(std::string_view name, glm::vec4 value) {
    if (const Property* p = find(name)) {
        const_cast<Property*>(p)->value = value;
        return;
    }
    // Reached only when find() came back empty, so a name is never stored twice.
    if (inlineCount_ < kInline) {
        inline_[inlineCount_].name.assign(name);
        inline_[inlineCount_++].value = value;
        return;
    }
    colors_.push_back({std::string(name), value});
}

glm::vec4 Material::color(std::string_view name, glm::vec4 fallback) const {
    const Property* p = find(name);
    return p ? p->value : fallback;
}

bool Material::hasColor(std::string_view name) const {
    return find(name) != nullptr;
}

glm::vec4 Material::shadedColor() const {
    // The product is per component, alpha included: alphas of 0.5, 1 and 0.5 give 0.25.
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
    // Names must match exactly, case included; on failure out is left untouched.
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
