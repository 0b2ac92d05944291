/*
 * Holds an icon and an owner as two references registered by name, with getters that return the
 * plain pointer and setters that only replace the reference.
 */
#include "game/hud/RadarObject.h"

#include "platform/ui/Image.h"

namespace hp {

const ClassInfo& RadarObject::staticClass() {
    static const ClassInfo info = ClassBuilder<RadarObject>("RadarObject")
                                      .field("icon", &RadarObject::icon)
                                      .field("owner", &RadarObject::owner);
    return info;
}

Image* RadarObject::getIcon() const { return icon.get(); }
void RadarObject::setIcon(Image* image) { icon = image; }
GameObject* RadarObject::getOwner() const { return owner.get(); }
void RadarObject::setOwner(GameObject* object) { owner = object; }

} // namespace hp
