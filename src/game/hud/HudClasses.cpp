/*
 * Hands the class description of each HUD component to the class registry in one call, relying on
 * every component's own staticClass() to supply its fields and methods.
 */
#include "game/hud/HudClasses.h"

#include "game/hud/CanvasExpand.h"
#include "game/hud/HelpManager.h"
#include "game/hud/HintPanel.h"
#include "game/hud/DockingAssist.h"
#include "game/hud/HudReadouts.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/LevelFailScript.h"
#include "game/hud/Pause.h"
#include "game/hud/Radar.h"
#include "game/hud/RadarObject.h"
#include "game/hud/TurnPhoneCard.h"
#include "game/hud/levelCompleteScript.h"

namespace hp {

// A new HUD component needs its header included above and its own add line here, because defining
// staticClass() does not by itself enter the class in the registry.
void registerHudClasses() {
    ClassRegistry::add(IngameUiManager::staticClass());
    ClassRegistry::add(levelCompleteScript::staticClass());
    ClassRegistry::add(LevelFailScript::staticClass());
    ClassRegistry::add(Pause::staticClass());
    ClassRegistry::add(Radar::staticClass());
    ClassRegistry::add(RadarObject::staticClass());
    ClassRegistry::add(HelpManager::staticClass());
    ClassRegistry::add(HintPanel::staticClass());
    ClassRegistry::add(HudReadouts::staticClass());
    ClassRegistry::add(DockingAssist::staticClass());
    ClassRegistry::add(CanvasExpand::staticClass());
    ClassRegistry::add(TurnPhoneCard::staticClass());
}

} // namespace hp
