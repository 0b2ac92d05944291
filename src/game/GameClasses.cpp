/*
 * Gathers the registration functions of platform and game modules into one call, and sets up a
 * scene started from the command line. The registry must be filled before a scene is loaded, as
 * scenes name their classes as text. A new module's classes become known to scenes once its
 * function is called here.
 */
#include "game/GameClasses.h"

#include "game/ads/AdsClasses.h"
#include "platform/anim/Animators.h"
#include "platform/audio/AudioClasses.h"
#include "game/camera/CameraClasses.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontendClasses.h"
#include "game/hud/HudClasses.h"
#include "game/level/LevelClasses.h"
#include "platform/render/RenderClasses.h"
#include "game/setpieces/SetpieceClasses.h"
#include "game/ship/BoatController.h"
#include "platform/ui/UiClasses.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/video/VideoClasses.h"
#include "platform/water/WaterClasses.h"

namespace hp {

void registerGameClasses() {
    // Engine classes the scenes name, then the game's own.
    registerAnimClasses();
    registerAudioClasses();
    registerVideoClasses();
    registerUiClasses();
    registerRenderClasses();
    registerPhysicsClasses();
    registerWaterClasses();
    registerCoreClasses();
    registerShipClasses();
    registerCameraClasses();
    registerHudClasses();
    registerLevelClasses();
    registerFrontendClasses();
    registerAdsClasses();
    registerSetpieceClasses();
}

// A scene name without a level number still gets the first-run settings; the level index then
// keeps its value.
void prepareDirectScene(const std::string& scene) {
    applyMenuDefaults();
    chooseLevelForScene(scene);
}

} // namespace hp
