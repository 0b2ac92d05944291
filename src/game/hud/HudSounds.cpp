#include "game/hud/HudSounds.h"

#include "platform/audio/AudioSource.h"
#include "game/core/GameEnums.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudLinks.h"
#include "game/hud/IngameUiManager.h"
#include "game/ship/InputAxisScrollbar.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Slider.h"

namespace hp {

bool HudSounds::musicOn() { return GameStore::getInt(GameEnums::Music) == 1; }

void HudSounds::seaVolume(float v) {
    if (SoundManager* s = SoundManager::instance.get(); s && s->SeaSound) s->SeaSound->setVolume(v);
}

void HudSounds::musicVolume(float v) {
    if (SoundManager* s = SoundManager::instance.get(); s && s->BgSound) s->BgSound->setVolume(v);
}

void HudSounds::neutralThrottle() {
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud) return;
    if (Slider* main = hud->MainViewScroll.get()) {
        if (auto* lever = main->gameObject().getComponent<InputAxisScrollbar>()) lever->HandleInput(0.5f);
        main->setValue(0.5f);
    }
    if (Slider* cabin = hud->CabinViewScroll.get()) cabin->setValue(0.5f);
}

void HudSounds::interstitial() {
    if (HudLinks::showInterstitial) HudLinks::showInterstitial();
}

} // namespace hp
