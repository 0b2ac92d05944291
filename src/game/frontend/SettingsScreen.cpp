/*
 * Connects the controls of a settings panel to the key-value store. A control's handler writes one
 * key; the toggles and choices then call refresh, which reads the whole set back and rewrites the
 * labels and sliders, so the display follows the store and not a copy held here. Two tables say
 * which keys may be flipped or stepped. The reset works in two stages, a confirmation panel first,
 * then a wipe that carries the kept settings over and reloads the menu.
 */
#include "game/frontend/SettingsScreen.h"

#include "game/core/GameManager.h"
#include "game/frontend/FrontendClasses.h"
#include "platform/runtime/Log.h"
#include "game/ship/BoatController.h"
#include "platform/store/GameStore.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <array>
#include <cmath>
#include <utility>

namespace hp {

namespace {
using P = PlayerSettings;

// Indexed by the stored quality, so the order is part of the stored meaning: 0 is LOW, 1 MEDIUM
// and 2 HIGH.
constexpr std::array<const char*, 3> kQualityNames{"LOW", "MEDIUM", "HIGH"};

// A setting with several values, stored as an integer that wraps round at count.
struct Choice {
    const char* key;
    int count; ///< values 0 .. count-1
};
// The quality count must match the number of entries in kQualityNames, since refresh uses the
// value as an index into it.
constexpr Choice kChoices[] = {{P::kGraphicsQuality, 3}, {P::kFrameRate, 2}};
// Pairs a store key with the PlayerSettings member that holds its value, so one loop can serve all
// the on/off settings.
struct Toggle {
    const char* key;
    bool PlayerSettings::*value;
};
// A new on/off setting needs a row here to be accepted by toggle, and a line in refresh to be
// shown.
constexpr Toggle kToggles[] = {{P::kSubtitles, &P::subtitles},
                               {P::kFullScreen, &P::fullScreen},
                               {P::kPauseOnFocusLoss, &P::pauseOnFocusLoss},
                               {P::kEasyHelm, &P::easyHelm},
                               {P::kGhosts, &P::ghosts},
                               {P::kDockingAssist, &P::dockingAssist}};
// The ship reads the easy helm itself, every step; both must mean the same key.
static_assert(BoatController::kEasyHelmKey == P::kEasyHelm);

// Labels are optional: an unassigned one is skipped, so a panel may leave some out.
void show(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->setText(std::move(text));
}
const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}
} // namespace

const ClassInfo& SettingsScreen::staticClass() {
    static const ClassInfo info = ClassBuilder<SettingsScreen>("SettingsScreen")
                                      .field("musicVolume", &SettingsScreen::musicVolume)
                                      .field("effectsVolume", &SettingsScreen::effectsVolume)
                                      .field("subtitlesLabel", &SettingsScreen::subtitlesLabel)
                                      .field("qualityLabel", &SettingsScreen::qualityLabel)
                                      .field("frameRateLabel", &SettingsScreen::frameRateLabel)
                                      .field("fullScreenLabel", &SettingsScreen::fullScreenLabel)
                                      .field("pauseLabel", &SettingsScreen::pauseLabel)
                                      .field("easyHelmLabel", &SettingsScreen::easyHelmLabel)
                                      .field("ghostsLabel", &SettingsScreen::ghostsLabel)
                                      .field("dockingLabel", &SettingsScreen::dockingLabel)
                                      .field("resetConfirm", &SettingsScreen::resetConfirm)
                                      .method("toggle", &SettingsScreen::toggle)
                                      .method("cycle", &SettingsScreen::cycle)
                                      .method("setMusicVolume", &SettingsScreen::setMusicVolume)
                                      .method("setEffectsVolume", &SettingsScreen::setEffectsVolume)
                                      .method("askReset", &SettingsScreen::askReset)
                                      .method("cancelReset", &SettingsScreen::cancelReset)
                                      .method("confirmReset", &SettingsScreen::confirmReset);
    return info;
}

// Hides the confirmation whatever state it was authored in, then fills the controls from the
// store.
void SettingsScreen::start() {
    if (GameObject* confirm = resetConfirm.get()) confirm->setActive(false);
    refresh();
}

void SettingsScreen::refresh() {
    const PlayerSettings s = PlayerSettings::read();
    // Set without notifying, so that showing a stored volume does not come back through
    // setMusicVolume as if the player had moved the slider.
    if (Slider* m = musicVolume.get()) m->setValueWithoutNotify(static_cast<float>(s.musicVolume));
    if (Slider* e = effectsVolume.get()) e->setValueWithoutNotify(static_cast<float>(s.effectsVolume));
    show(subtitlesLabel, onOff(s.subtitles));
    // The quality must lie in 0..2 here; the array access does no range check.
    show(qualityLabel, kQualityNames[static_cast<std::size_t>(s.quality)]);
    show(frameRateLabel, s.followDisplay ? "DISPLAY" : "40 FPS");
    show(fullScreenLabel, onOff(s.fullScreen));
    show(pauseLabel, onOff(s.pauseOnFocusLoss));
    show(easyHelmLabel, onOff(s.easyHelm));
    show(ghostsLabel, onOff(s.ghosts));
    show(dockingLabel, onOff(s.dockingAssist));
}

void SettingsScreen::toggle(std::string key) {
    for (const Toggle& t : kToggles)
        if (key == t.key) {
            // The current value comes from PlayerSettings and not from the raw key, so a setting
            // that was never stored flips from the value PlayerSettings reports for it.
            const bool on = PlayerSettings::read().*t.value;
            GameStore::setInt(t.key, on ? 0 : 1);
            refresh();
            return;
        }
    log().warn("settings: no on/off setting '{}'", key);
}

// Steps to the next value and wraps after the last. With quality at 2 and a count of 3, (2 + 1) %
// 3 gives 0, so HIGH is followed by LOW.
void SettingsScreen::cycle(std::string key) {
    const PlayerSettings s = PlayerSettings::read();
    for (const Choice& c : kChoices)
        if (key == c.key) {
            // The frame rate is held as a flag, so it is turned back into its number first: 1
            // follows the display, 0 is the 40 FPS choice. A further row in kChoices would need
            // its own case here, or it would step from the frame rate's value.
            const int now = key == P::kGraphicsQuality ? s.quality : (s.followDisplay ? 1 : 0);
            GameStore::setInt(c.key, (now + 1) % c.count);
            refresh();
            return;
        }
    log().warn("settings: no choice '{}'", key);
}

// The slider's float is rounded to the nearest whole number, not cut off: 49.6 is stored as 50. No
// refresh follows, because the slider already shows the new position.
void SettingsScreen::setMusicVolume(float v) {
    GameStore::setInt(P::kMusicVolume, static_cast<int>(std::lround(v)));
}
void SettingsScreen::setEffectsVolume(float v) {
    GameStore::setInt(P::kEffectsVolume, static_cast<int>(std::lround(v)));
}

void SettingsScreen::askReset() {
    if (GameObject* confirm = resetConfirm.get()) confirm->setActive(true);
}

void SettingsScreen::cancelReset() {
    if (GameObject* confirm = resetConfirm.get()) confirm->setActive(false);
}

// The order matters: settings are copied out before the wipe, first-run values are created after
// it, and the copies go back last so that they win over the defaults.
void SettingsScreen::confirmReset() {
    // Keep what the player chose about sound, picture and window; forget the rest.
    std::vector<std::pair<const char*, int>> kept;
    // Only keys that exist are copied. A setting the player never touched stays unset instead of
    // being stored as whatever getInt returns for it.
    for (const char* k : P::kKept)
        if (GameStore::hasKey(k)) kept.emplace_back(k, GameStore::getInt(k));
    GameStore::deleteAll();
    if (GameManager* gm = GameManager::instance.get()) gm->init(); // first-run coins and ships
    applyMenuDefaults();
    for (const auto& [k, v] : kept)
        GameStore::setInt(k, v);
    log().info("settings: progress reset");
    // The menu is loaded last, so its objects start from the finished store.
    engine().scenes().load("Menu");
}

} // namespace hp
