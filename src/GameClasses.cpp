#include "GameClasses.h"

#include "core/GameManager.h"

namespace hp {

void registerGameClasses() { registerCoreClasses(); }

} // namespace hp
