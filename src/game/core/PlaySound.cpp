/*
 * Gives scene bindings two parameterless methods, each tied to one effect of the live
 * SoundManager. Without a manager the call does nothing; with one, the manager's own "Music" check
 * still decides whether anything sounds.
 */
#include "game/core/PlaySound.h"

#include "game/core/SoundManager.h"

namespace hp {

const ClassInfo& PlaySound::staticClass() {
    static const ClassInfo info = ClassBuilder<PlaySound>("PlaySound")
                                      .method("playSwishSound", &PlaySound::playSwishSound)
                                      .method("playChungSound", &PlaySound::playChungSound);
    return info;
}

void PlaySound::playSwishSound() {
    if (SoundManager::instance) SoundManager::instance->PlayOneShot(Sounds::POPUP);
}

void PlaySound::playChungSound() {
    if (SoundManager::instance) SoundManager::instance->PlayOneShot(Sounds::CHUNG);
}

} // namespace hp
