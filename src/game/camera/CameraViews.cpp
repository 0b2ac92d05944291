#include "game/camera/CameraViews.h"

#include "game/hud/IngameUiManager.h"

namespace hp {

int currentCamCount() {
    const IngameUiManager* hud = IngameUiManager::instance.get();
    return hud ? hud->camCount : -1;
}

void callHud(std::string_view method) {
    if (IngameUiManager* hud = IngameUiManager::instance.get()) callMethod(*hud, method);
}

} // namespace hp
