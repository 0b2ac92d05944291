/*
 * Plays notice sounds from coroutines: a wait suspends the sequence, not the game, and resumes it
 * four seconds later for the closing sound.
 */
#include "game/level/TargetScript.h"

#include "game/core/SoundManager.h"

namespace hp {
namespace {

constexpr float kNoticeSeconds = 4.0f;

// With no sound manager present the sound is skipped, and the sequence still runs its full time.
void play(Sounds sound) {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(sound);
}

} // namespace

const ClassInfo& TargetScript::staticClass() {
    static const ClassInfo info = ClassBuilder<TargetScript>("TargetScript")
                                      .method("showTarget", &TargetScript::showTarget)
                                      .method("showTargetText", &TargetScript::showTargetText)
                                      .method("disableTargetPopUp", &TargetScript::disableTargetPopUp);
    return info;
}

Sequence TargetScript::showTarget() {
    play(Sounds::INGAMEPOPUP);
    co_await waitSeconds(kNoticeSeconds);
    play(Sounds::POPUP);
}

Sequence TargetScript::showTargetText() {
    co_await waitSeconds(kNoticeSeconds);
    play(Sounds::POPUP);
}

} // namespace hp
