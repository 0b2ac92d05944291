/*
 * Puts the version macro, prefixed with "v", into the object's Text once, on awake.
 */
#include "game/frontend/VersionLabel.h"

#include "platform/ui/Text.h"

#include <string>

#ifndef HARBOR_VERSION
// A definition from the build wins; this one stands in otherwise.
#define HARBOR_VERSION "0.0.0"
#endif

namespace hp {

const ClassInfo& VersionLabel::staticClass() {
    static const ClassInfo info = ClassBuilder<VersionLabel>("VersionLabel");
    return info;
}

const char* VersionLabel::version() {
    return HARBOR_VERSION;
}

void VersionLabel::awake() {
    if (Text* text = gameObject().getComponent<Text>()) text->setText(std::string("v") + HARBOR_VERSION);
}

} // namespace hp
