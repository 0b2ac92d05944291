#pragma once
// A material authored by naming the object whose renderer holds it ("WakeAhead"), for
// behaviours that tint a material they do not draw themselves (a ship's wake).
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class MaterialRef {
  public:
    MaterialRef() = default;
    explicit MaterialRef(MeshRenderer* renderer) : mesh_(renderer) {}
    explicit MaterialRef(ParticleSystem* particles) : particles_(particles) {}
    explicit MaterialRef(Sky* sky) : sky_(sky) {}

    /// The material, or nullptr when none was authored or its object is gone.
    Material* get() const {
        if (MeshRenderer* r = mesh_.get()) return &r->material();
        if (ParticleSystem* p = particles_.get()) return &p->material();
        if (Sky* k = sky_.get()) return &k->material();
        return nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

  private:
    friend void decodeValue(const Json& j, MaterialRef& out, LoadContext& ctx);
    Ref<MeshRenderer> mesh_;
    Ref<ParticleSystem> particles_;
    Ref<Sky> sky_;
};

/// Authored as a path to an object with a MeshRenderer, a ParticleSystem or a Sky, or null.
void decodeValue(const Json& j, MaterialRef& out, LoadContext& ctx);

} // namespace hp
