/*
 * Fills the class registry by running the registration function of each module, and prepares a
 * scene that is started directly instead of through the menus. Registration has to come before the
 * first scene load, because scenes refer to classes by name.
 */
#include "GameClasses.h"

#include "ads/AdsClasses.h"
#include "anim/Animators.h"
#include "audio/AudioClasses.h"
#include "camera/CameraClasses.h"
#include "core/GameManager.h"
#include "frontend/FrontendClasses.h"
#include "hud/HudClasses.h"
#include "level/LevelClasses.h"
#include "render/RenderClasses.h"
#include "setpieces/SetpieceClasses.h"
#include "ship/BoatController.h"
#include "ui/UiClasses.h"
#include "physics/PhysicsSystem.h"
#include "video/VideoClasses.h"
#include "water/WaterClasses.h"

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

// For "Level3" this writes the first-run settings if they are missing, then sets the level index
// to 3.
void prepareDirectScene(const std::string& scene) {
    applyMenuDefaults();
    chooseLevelForScene(scene);
}

} // namespace hp
