#include "render/RenderClasses.h"

#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/Sky.h"

namespace hp {

void registerRenderClasses() {
    ClassRegistry::add(MeshRenderer::staticClass());
    ClassRegistry::add(Camera::staticClass());
    ClassRegistry::add(Light::staticClass());
    ClassRegistry::add(Sky::staticClass());
    ClassRegistry::add(ParticleSystem::staticClass());
}

} // namespace hp
