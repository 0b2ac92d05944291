#include "GameClasses.h"

#include "audio/AudioClasses.h"
#include "core/GameManager.h"
#include "physics/PhysicsSystem.h"
#include "video/VideoClasses.h"

namespace hp {

void registerGameClasses() {
    // Engine classes the scenes name, then the game's own.
    registerAudioClasses();
    registerVideoClasses();
    registerPhysicsClasses();
    registerCoreClasses();
}

} // namespace hp
