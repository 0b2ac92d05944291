/*
 * Decodes JSON scene values into a mesh name, a layer mask, a colour property and a material
 * reference. Bad input is reported through the LoadContext and ends that decode. Mesh files are
 * loaded during the decode itself, while a material reference only queues a lookup that fills it
 * in later.
 */
#include "platform/render/SceneFields.h"

#include "platform/render/MaterialRef.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Primitives.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/SceneLoader.h"

#include <nlohmann/json.hpp>

namespace hp {

void decodeValue(const Json& j, PrimitiveName& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.error("expected a mesh name such as \"Cube\", got " + j.dump());
    const std::string name = j.get<std::string>();
    if (meshfile::isFileName(name)) {
        Engine* engine = Engine::currentOrNull();
        SceneLoader* loader = engine ? engine->subsystem<SceneLoader>() : nullptr;
        if (!loader) return ctx.error("mesh files need the scene loader");
        std::string why;
        out.file = meshfile::shared(loader->assetDir(), name, &why);
        if (!out.file) return ctx.error(why);
        out.name = name;
        return;
    }
    if (!primitives::byName(name)) return ctx.error("no mesh named '" + name + "'");
    out.name = name;
    // Null marks a built-in shape, so a file set by an earlier decode must be cleared.
    out.file = nullptr;
}

void decodeValue(const Json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Going through 64 bits and then wrapping turns -1 into 0xffffffff, every layer; bits
        // above the low 32 are dropped.
        out.bits = static_cast<std::uint32_t>(j.get<std::int64_t>());
        return;
    }
    if (!j.is_array())
        return ctx.error("expected a layer mask (a number or a list of layer names), got " + j.dump());
    // Gathered in a local, so an unknown name halfway leaves the old mask in place; an empty list
    // gives 0, no layers.
    std::uint32_t bits = 0;
    for (const Json& e : j) {
        const int layer = e.is_string() ? Layers::fromName(e.get<std::string>()) : -1;
        if (layer < 0) return ctx.error("no layer named " + e.dump());
        bits |= Layers::mask(layer);
    }
    out.bits = bits;
}

const RecordInfo& ColorProperty::staticRecord() {
    static const RecordInfo info = RecordBuilder<ColorProperty>("ColorProperty")
                                       .field("name", &ColorProperty::name)
                                       .field("value", &ColorProperty::value);
    return info;
}

} // namespace hp

namespace hp {

void decodeValue(const Json& j, MaterialRef& out, LoadContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return ctx.error("expected a path to an object with a renderer");
    // The callback holds a reference to out, so the MaterialRef must stay at its address until the
    // lookup runs. The first component found wins, in the order tested; an empty string means
    // success.
    ctx.deferReference(j.get<std::string>(), [&out](GameObject* go) {
        if (auto* r = go->getComponent<MeshRenderer>())
            out.mesh_ = r;
        else if (auto* p = go->getComponent<ParticleSystem>())
            out.particles_ = p;
        else if (auto* k = go->getComponent<Sky>())
            out.sky_ = k;
        else
            return "object '" + go->path() + "' has no MeshRenderer, ParticleSystem or Sky";
        return std::string();
    });
}

} // namespace hp
