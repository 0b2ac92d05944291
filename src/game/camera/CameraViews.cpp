/*
 * Fetches the HUD anew at each call and keeps no pointer, so callers need no null check.
 */
#include "game/camera/CameraViews.h"

#include "game/hud/IngameUiManager.h"

namespace hp {

int currentCamCount() {
    const IngameUiManager* hud = IngameUiManager::instance.get();
    return hud ? hud->camCount : -1;
}

void blinkScreen() {
    if (IngameUiManager* hud = IngameUiManager::instance.get()) hud->screenEyesBlinkEffect();
}

} // namespace hp
