/*
 * Adds the class info of the HUD's classes to ClassRegistry in one call; a further HUD class needs
 * its own line here to be registered along with them.
 */
#include "hud/HudClasses.h"

#include "hud/IngameUiManager.h"
#include "hud/LevelFailScript.h"
#include "hud/Pause.h"
#include "hud/Radar.h"
#include "hud/RadarObject.h"
#include "hud/levelCompleteScript.h"

namespace hp {

void registerHudClasses() {
    ClassRegistry::add(IngameUiManager::staticClass());
    ClassRegistry::add(levelCompleteScript::staticClass());
    ClassRegistry::add(LevelFailScript::staticClass());
    ClassRegistry::add(Pause::staticClass());
    ClassRegistry::add(Radar::staticClass());
    ClassRegistry::add(RadarObject::staticClass());
}

} // namespace hp
