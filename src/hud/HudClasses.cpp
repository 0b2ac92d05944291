#include "hud/HudClasses.h"

#include "hud/IngameUiManager.h"
#include "hud/LevelFailScript.h"
#include "hud/Pause.h"
#include "hud/levelCompleteScript.h"

namespace hp {

void registerHudClasses() {
    ClassRegistry::add(IngameUiManager::staticClass());
    ClassRegistry::add(levelCompleteScript::staticClass());
    ClassRegistry::add(LevelFailScript::staticClass());
    ClassRegistry::add(Pause::staticClass());
}

} // namespace hp
