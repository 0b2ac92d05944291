/*
 * Keeps the list of enabled skies, which onEnable and onDisable maintain, and fills each sky's
 * material from its authored colours.
 */
#include "platform/render/Sky.h"

#include "platform/render/EnabledList.h"

namespace hp {

namespace {
EnabledList<Sky>& list() {
    static EnabledList<Sky> l;
    return l;
}
} // namespace

const ClassInfo& Sky::staticClass() {
    static const ClassInfo info = ClassBuilder<Sky>("Sky")
                                      .field("zenithColor", &Sky::zenithColor)
                                      .field("horizonColor", &Sky::horizonColor)
                                      .field("tint", &Sky::tint)
                                      .field("ambientColor", &Sky::ambientColor)
                                      .field("fogDensity", &Sky::fogDensity);
    return info;
}

const std::vector<Sky*>& Sky::enabledSkies() {
    return list().items();
}

void Sky::awake() {
    // Copied once, here: later changes to these fields do not reach the material, and a tint
    // changed through material() is not overwritten by them.
    material_.setColor("_Color", zenithColor);
    material_.setColor("_HorizonColor", horizonColor);
    material_.setColor("_Tint", tint);
}

void Sky::onEnable() {
    list().add(this);
}
void Sky::onDisable() {
    list().remove(this);
}

} // namespace hp
