/*
 * Describes a light's authored fields for reflection and keeps the list of enabled lights, which
 * onEnable() joins and onDisable() leaves.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledList.h"

namespace hp {

namespace {
EnabledList<Light>& list() {
    // Built on first use, so a light enabled during static initialisation still finds a
    // constructed list.
    static EnabledList<Light> l;
    return l;
}
} // namespace

const ClassInfo& Light::staticClass() {
    static const ClassInfo info = ClassBuilder<Light>("Light")
                                      .field("lightType", &Light::type)
                                      .field("color", &Light::color)
                                      .field("intensity", &Light::intensity)
                                      .field("range", &Light::range);
    return info;
}

const std::vector<Light*>& Light::enabledLights() {
    return list().items();
}

void Light::onEnable() {
    list().add(this);
}
void Light::onDisable() {
    list().remove(this);
}

} // namespace hp
