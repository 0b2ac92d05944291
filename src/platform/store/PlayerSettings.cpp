/*
 * Builds a snapshot of the settings from the game's store, using each field's initial value as the
 * fallback for a missing key. Corrected values go only into the snapshot; the store keeps what it
 * held.
 */
#include "platform/store/PlayerSettings.h"

#include "platform/store/GameStore.h"

#include <algorithm>

namespace hp {

namespace {
// An out-of-range number moves to the nearest bound, not to the default as in flag: with 0..100, a
// stored 250 reads as 100 and -5 as 0.
int clamped(const char* key, int fallback, int lo, int hi) {
    return std::clamp(static_cast<int>(GameStore::getInt(key, fallback)), lo, hi);
}
bool flag(const char* key, bool fallback) {
    const int v = GameStore::getInt(key, fallback ? 1 : 0);
    return v == 0 || v == 1 ? v == 1 : fallback; // anything else reads as the default
}
} // namespace

PlayerSettings PlayerSettings::read() {
    PlayerSettings s;
    s.musicVolume = clamped(kMusicVolume, s.musicVolume, 0, 100);
    s.effectsVolume = clamped(kEffectsVolume, s.effectsVolume, 0, 100);
    s.subtitles = flag(kSubtitles, s.subtitles);
    s.quality = clamped(kGraphicsQuality, s.quality, Low, High);
    s.followDisplay = flag(kFrameRate, s.followDisplay);
    s.fullScreen = flag(kFullScreen, s.fullScreen);
    s.pauseOnFocusLoss = flag(kPauseOnFocusLoss, s.pauseOnFocusLoss);
    s.easyHelm = flag(kEasyHelm, s.easyHelm);
    s.ghosts = flag(kGhosts, s.ghosts);
    s.dockingAssist = flag(kDockingAssist, s.dockingAssist);
    return s;
}

} // namespace hp
