#include "GameClasses.h"

#include "audio/AudioClasses.h"
#include "core/GameManager.h"
#include "video/VideoClasses.h"

namespace hp {

void registerGameClasses() {
    // Engine classes the scenes name, then the game's own.
    registerAudioClasses();
    registerVideoClasses();
    registerCoreClasses();
}

} // namespace hp
