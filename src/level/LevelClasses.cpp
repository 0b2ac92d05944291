#include "level/LevelClasses.h"

#include "level/LevelManager.h"

namespace hp {

void registerLevelClasses() { ClassRegistry::add(LevelManager::staticClass()); }

} // namespace hp
