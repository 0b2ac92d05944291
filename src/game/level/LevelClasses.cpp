/*
 * Registers the level's behaviour classes by their ClassInfo and installs the factory for the best
 * run keeper.
 */
#include "game/level/LevelClasses.h"

#include "game/level/BestRun.h"
#include "game/level/BestRunReplay.h"
#include "game/level/CheckCollision.h"
#include "game/level/LevelManager.h"
#include "game/level/NotificationHandler.h"
#include "game/level/PlaneCrashManager.h"
#include "game/level/TargetScript.h"
#include "platform/app/RunExtras.h"

namespace hp {

void registerLevelClasses() {
    // The keeper is no scene behaviour, so it goes in as a factory and not through the registry;
    // only the function is stored here, and no keeper is made yet.
    RunExtras::make = makeBestRunKeeper;
    ClassRegistry::add(LevelManager::staticClass());
    ClassRegistry::add(BestRunReplay::staticClass());
    ClassRegistry::add(PlaneCrashManager::staticClass());
    ClassRegistry::add(NotificationHandler::staticClass());
    ClassRegistry::add(TargetScript::staticClass());
    ClassRegistry::add(CheckCollision::staticClass());
}

} // namespace hp
