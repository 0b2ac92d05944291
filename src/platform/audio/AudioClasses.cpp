#include "audio/AudioClasses.h"

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"

namespace hp {

void registerAudioClasses() {
    ClassRegistry::add(AudioSource::staticClass());
    ClassRegistry::add(AudioListener::staticClass());
}

} // namespace hp
