#include "level/LevelClasses.h"

#include "level/CheckCollision.h"
#include "level/LevelManager.h"
#include "level/NotificationHandler.h"
#include "level/PlaneCrashManager.h"
#include "level/TargetScript.h"

namespace hp {

void registerLevelClasses() {
    ClassRegistry::add(LevelManager::staticClass());
    ClassRegistry::add(PlaneCrashManager::staticClass());
    ClassRegistry::add(NotificationHandler::staticClass());
    ClassRegistry::add(TargetScript::staticClass());
    ClassRegistry::add(CheckCollision::staticClass());
}

} // namespace hp
