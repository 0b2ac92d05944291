/*
 * Puts the render components' class descriptors into the shared ClassRegistry, so it has to run
 * before loading a scene that names one of these types.
 */
#include "platform/render/RenderClasses.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"

namespace hp {

void registerRenderClasses() {
    ClassRegistry::add(MeshRenderer::staticClass());
    ClassRegistry::add(Camera::staticClass());
    ClassRegistry::add(Light::staticClass());
    ClassRegistry::add(Sky::staticClass());
    ClassRegistry::add(ParticleSystem::staticClass());
}

} // namespace hp
