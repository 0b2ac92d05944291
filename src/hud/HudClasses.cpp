#include "hud/HudClasses.h"

#include "hud/IngameUiManager.h"

namespace hp {

void registerHudClasses() {
    ClassRegistry::add(IngameUiManager::staticClass());
}

} // namespace hp
