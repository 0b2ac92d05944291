#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace hp {

const ClassInfo& AudioListener::staticClass() {
    static const ClassInfo info = ClassBuilder<AudioListener>("AudioListener");
    return info;
}

void AudioListener::onEnable() {
    system_ = AudioSystem::of(engine());
    if (system_) system_->listenerOn();
}

void AudioListener::onDisable() {
    // The system may have gone first at shutdown; it is looked up again, not remembered.
    if (system_ && system_ == AudioSystem::of(engine())) system_->listenerOff();
    system_ = nullptr;
}

} // namespace hp
