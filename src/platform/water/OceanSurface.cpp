/*
 * Keeps a shared list of sea surfaces in the order they were enabled; the last is active, and
 * disabling it hands over to the one before.
 */
#include "platform/water/OceanSurface.h"

#include "platform/runtime/Engine.h"

#include <algorithm>

namespace hp {

namespace {
std::vector<OceanSurface*>& surfaces() {
    // Built on first use, so it exists before a surface is added, whatever the order of static
    // initialisation.
    static std::vector<OceanSurface*> s;
    return s;
}
} // namespace

const ClassInfo& OceanSurface::staticClass() {
    static const ClassInfo info = ClassBuilder<OceanSurface>("OceanSurface")
                                      .field("scale", &OceanSurface::scale)
                                      .field("extent", &OceanSurface::extent)
                                      .field("shallowColor", &OceanSurface::shallowColor)
                                      .field("deepColor", &OceanSurface::deepColor);
    return info;
}

OceanSurface* OceanSurface::active() {
    return surfaces().empty() ? nullptr : surfaces().back();
}

float OceanSurface::heightAt(float x, float z) const {
    // The same clock Buoyancy gives its probes, so both see the waves at the same phase.
    return ocean().heightAt(x, z, static_cast<float>(engine().time().sinceSceneLoad()));
}

void OceanSurface::onEnable() {
    surfaces().push_back(this);
}

void OceanSurface::onDisable() {
    std::erase(surfaces(), this);
}

} // namespace hp
