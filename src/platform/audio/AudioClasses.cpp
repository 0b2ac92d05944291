/*
 * Hands the static class of each audio component to the class registry.
 */
#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace hp {

void registerAudioClasses() {
    ClassRegistry::add(AudioSource::staticClass());
    ClassRegistry::add(AudioListener::staticClass());
}

} // namespace hp
