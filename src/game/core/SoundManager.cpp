/*
 * Plays and silences the game's sounds through one table that maps each Sounds value to an audio
 * source and a way of playing it. PlayOneShot and muteSound both look up their row first, then
 * resolve the source on this manager. The store is read at the moment of use, so a changed setting
 * needs no notification. Three separate controls are in play: a source's mute flag, the menu
 * music's volume and the camera's listener; changing one does not undo another.
 */
#include "game/core/SoundManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "game/core/GameEnums.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"

namespace hp {
namespace {

using Source = Ref<AudioSource> SoundManager::*;

// How each identifier is played, in the order of Sounds.
enum class Play { Nothing, OneShot, Start, Always };
// The source is a pointer to member, not a source, so the table can be constexpr and is applied to
// a manager only when a sound is requested. The field text serves the log message for an
// unassigned source.
struct Row {
    Source source;
    Play play;
    // Rows with false here are skipped by muteSound, so a request to mute them changes nothing.
    bool mutable_; // muteSound reaches it
    const char* field;
};
// Indexed by the numeric value of Sounds: POPUP is 4, so it finds the PopUpSound row at index 4. A
// row with a null source must keep Play::Nothing and false, because those two values stop
// PlayOneShot and muteSound before they apply the member pointer.
constexpr Row kRows[] = {
    {nullptr, Play::Nothing, false, "BgSound"}, // BG: muteSound handles it on its own
    {&SoundManager::ButtonSound, Play::OneShot, true, "ButtonSound"},
    {&SoundManager::BuySound, Play::OneShot, true, "BuySound"},
    {&SoundManager::NECSound, Play::OneShot, true, "NECSound"},
    {&SoundManager::PopUpSound, Play::OneShot, true, "PopUpSound"},
    {&SoundManager::DashSound, Play::OneShot, true, "DashSound"},
    {&SoundManager::HornSound, Play::OneShot, true, "HornSound"},
    {&SoundManager::LevelCompleteSound, Play::OneShot, true, "LevelCompleteSound"},
    {&SoundManager::LevelFailSound, Play::OneShot, true, "LevelFailSound"},
    {&SoundManager::TransitionSound, Play::OneShot, true, "TransitionSound"},
    {&SoundManager::WheelRotateSound, Play::OneShot, true, "WheelRotateSound"},
    {&SoundManager::ClapSound, Play::OneShot, true, "ClapSound"},
    {&SoundManager::ChungEffect, Play::OneShot, true, "ChungEffect"},
    {&SoundManager::ingameBgSound, Play::Start, true, "ingameBgSound"},
    {&SoundManager::ingamePopUpSound, Play::OneShot, false, "ingamePopUpSound"},
    {nullptr, Play::Nothing, false, ""}, // BOYSCREAM
    {nullptr, Play::Nothing, false, ""}, // GIRLSCREAM
    {&SoundManager::boxFall, Play::OneShot, false, "boxFall"},
    {&SoundManager::notificationSound, Play::OneShot, false, "notificationSound"},
    {&SoundManager::bugalSound, Play::OneShot, false, "bugalSound"},
    {&SoundManager::fireWork, Play::Always, true, "fireWork"},
    {&SoundManager::gearShift, Play::OneShot, false, "gearShift"},
    {&SoundManager::collectibleSound, Play::OneShot, false, "collectibleSound"},
    {&SoundManager::SeaSound, Play::OneShot, true, "SeaSound"},
    {&SoundManager::BeepSound, Play::OneShot, false, "BeepSound"},
};
// Catches a row missing or added on one side only. It compares counts, not order, so two swapped
// rows still compile and play each other's sound.
static_assert(std::size(kRows) == EnumNames<Sounds>::names.size());

// Returns null for a value past the table's end. A negative value turns into a huge unsigned index
// and fails the same test.
const Row* rowOf(Sounds s) {
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(kRows) ? &kRows[i] : nullptr;
}

} // namespace

const ClassInfo& SoundManager::staticClass() {
    static const ClassInfo info = ClassBuilder<SoundManager>("SoundManager")
                                      .field("BgSound", &SoundManager::BgSound)
                                      .field("ButtonSound", &SoundManager::ButtonSound)
                                      .field("BuySound", &SoundManager::BuySound)
                                      .field("NECSound", &SoundManager::NECSound)
                                      .field("PopUpSound", &SoundManager::PopUpSound)
                                      .field("DashSound", &SoundManager::DashSound)
                                      .field("HornSound", &SoundManager::HornSound)
                                      .field("LevelCompleteSound", &SoundManager::LevelCompleteSound)
                                      .field("LevelFailSound", &SoundManager::LevelFailSound)
                                      .field("TransitionSound", &SoundManager::TransitionSound)
                                      .field("WheelRotateSound", &SoundManager::WheelRotateSound)
                                      .field("ClapSound", &SoundManager::ClapSound)
                                      .field("ChungEffect", &SoundManager::ChungEffect)
                                      .field("ingameBgSound", &SoundManager::ingameBgSound)
                                      .field("ingamePopUpSound", &SoundManager::ingamePopUpSound)
                                      .field("boxFall", &SoundManager::boxFall)
                                      .field("notificationSound", &SoundManager::notificationSound)
                                      .field("bugalSound", &SoundManager::bugalSound)
                                      .field("fireWork", &SoundManager::fireWork)
                                      .field("gearShift", &SoundManager::gearShift)
                                      .field("collectibleSound", &SoundManager::collectibleSound)
                                      .field("captainsVoice", &SoundManager::captainsVoice)
                                      .field("BeepSound", &SoundManager::BeepSound)
                                      .field("SeaSound", &SoundManager::SeaSound)
                                      .field("OtherSoundSrc", &SoundManager::OtherSoundSrc)
                                      .field("captainsVoiceClips", &SoundManager::captainsVoiceClips)
                                      .field("captainsArrivalVoiceClips", &SoundManager::captainsArrivalVoiceClips)
                                      .field("otherVoiceClips", &SoundManager::otherVoiceClips)
                                      .method("CheckMusicStatus", &SoundManager::CheckMusicStatus);
    return info;
}

// Decides which manager stays registered. A copy gives way only if another live manager is
// registered and its object is kept across loads; in the remaining cases this one takes over the
// slot.
void SoundManager::awake() {
    // One manager for the whole run: the first one stays, a later scene's copy leaves.
    if (instance && instance.get() != this && instance->gameObject().keptAcrossLoads()) {
        // The return matters as much as the destroy: without it the leaving copy would register
        // itself and be kept across loads as well.
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void SoundManager::update() {
    // Here 1 means muted, the reverse of "Music", where 1 means audible. Only the mute flag is
    // written, so a volume that muteSound turned to 0 stays at 0.
    if (BgSound) BgSound->setMute(GameStore::getInt(GameEnums::BGMusic) == 1);
}

// Filters in order: unknown or unplayable identifier, the "Music" setting, then an unassigned
// source. The setting comes before the source, so a missing source is not logged while effects are
// switched off.
void SoundManager::PlayOneShot(Sounds _sound) {
    const Row* row = rowOf(_sound);
    if (!row || row->play == Play::Nothing) return;
    if (row->play != Play::Always && GameStore::getInt(GameEnums::Music) != 1) return;
    // The arrow binds tighter than the member-pointer operator, so row->source is read first and
    // then applied to this manager.
    AudioSource* src = (this->*row->source).get();
    if (!src) {
        engine().logOnce(std::string("SoundManager: ") + row->field + " is not assigned");
        return;
    }
    switch (row->play) {
    case Play::Start: src->play(); break;
    case Play::Always:
        // muteSound may have left this source muted, and playing alone would not clear the flag.
        src->setMute(false);
        src->playOneShot();
        break;
    default: src->playOneShot(); break;
    }
}

// Treats the menu music apart from the table because update rewrites its mute flag every frame; a
// mute set here would be overwritten, while a volume of 0 holds.
void SoundManager::muteSound(Sounds _sound) {
    if (_sound == Sounds::BG) {
        // The music keeps playing, unheard, until a volume brings it back.
        AudioSource* music = BgSound ? BgSound->gameObject().getComponent<AudioSource>() : nullptr;
        if (music) music->setVolume(0.0f);
        return;
    }
    const Row* row = rowOf(_sound);
    if (!row || !row->mutable_) return;
    // Sets the flag on the source itself, so it also affects a clip already playing. An unassigned
    // source is passed over without a log message.
    if (AudioSource* src = (this->*row->source).get()) src->setMute(true);
}

// Applies the setting to the listener of whichever camera is main at the time of the call. If
// another camera becomes main later, its listener follows the setting only after a further call.
// Without a main camera or a listener on it, nothing happens.
void SoundManager::CheckMusicStatus() {
    const int music = GameStore::getInt(GameEnums::Music);
    if (music != 0 && music != 1) return;
    Camera* cam = Camera::main();
    AudioListener* ears = cam ? cam->gameObject().getComponent<AudioListener>() : nullptr;
    // The value can only be 0 or 1 here, so the comparison covers both the on and the off case.
    if (ears) ears->setEnabled(music == 1);
}

} // namespace hp
