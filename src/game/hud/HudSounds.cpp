/*
 * Looks up the live sound manager, HUD hub or advertising manager at each call and does nothing
 * when it is absent, so callers need no checks of their own. The volume setters ignore the music
 * setting; a caller that cares asks musicOn first.
 */
#include "game/hud/HudSounds.h"

#include "platform/audio/AudioSource.h"
#include "game/core/GameEnums.h"
#include "game/core/Advertising.h"
#include "game/core/SoundManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/store/GameStore.h"

namespace hp {

bool HudSounds::musicOn() { return GameStore::getInt(GameEnums::Music) == 1; }

void HudSounds::seaVolume(float v) {
    if (SoundManager* s = SoundManager::instance.get(); s && s->SeaSound) s->SeaSound->setVolume(v);
}

void HudSounds::musicVolume(float v) {
    if (SoundManager* s = SoundManager::instance.get(); s && s->BgSound) s->BgSound->setVolume(v);
}

void HudSounds::neutralThrottle() {
    if (IngameUiManager* hud = IngameUiManager::instance.get()) hud->neutralThrottle();
}

void HudSounds::interstitial() {
    if (Advertising* ads = Advertising::live.get()) ads->ShowInterstitial();
}

} // namespace hp
