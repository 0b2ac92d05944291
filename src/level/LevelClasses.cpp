/*
 * Registers the level's classes and fills the aiBoat link, through which ship code gets the boat
 * without including the level manager.
 */
#include "level/LevelClasses.h"

#include "level/CheckCollision.h"
#include "level/LevelManager.h"
#include "level/NotificationHandler.h"
#include "level/PlaneCrashManager.h"
#include "level/TargetScript.h"
#include "ship/SceneLinks.h"

namespace hp {

void registerLevelClasses() {
    // The manager is looked up at each call, not at registration, and none gives null.
    LevelLinks::aiBoat = []() -> GameObject* {
        const LevelManager* manager = LevelManager::instance.get();
        return manager ? manager->aiBoat.get() : nullptr;
    };
    ClassRegistry::add(LevelManager::staticClass());
    ClassRegistry::add(PlaneCrashManager::staticClass());
    ClassRegistry::add(NotificationHandler::staticClass());
    ClassRegistry::add(TargetScript::staticClass());
    ClassRegistry::add(CheckCollision::staticClass());
}

} // namespace hp
