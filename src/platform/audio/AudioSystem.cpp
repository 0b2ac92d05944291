#include "platform/audio/AudioSystem.h"

#include "platform/runtime/Engine.h"

#include <algorithm>

namespace hp {

AudioSystem::AudioSystem(Engine& engine, AudioBackend backend, AudioDeviceSettings settings)
    : engine_(engine), device_(backend, std::move(settings)) {
    device_.setListenerEnabled(false); // until a listener comes on
    engine_.addSubsystem(*this);
}

AudioSystem::~AudioSystem() {
    engine_.removeSubsystem(*this);
}

AudioSystem* AudioSystem::of(const Engine& engine) {
    return engine.subsystem<AudioSystem>();
}

void AudioSystem::setVolume(float volume) {
    device_.setListenerGain(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::afterUpdate(float) {
    // Sound runs in real time: slow motion and pause do not stretch a clip.
    device_.update(engine_.time().unscaledDeltaTime);
}

void AudioSystem::listenerOn() {
    device_.setListenerEnabled(++listeners_ > 0);
}

void AudioSystem::listenerOff() {
    listeners_ = std::max(0, listeners_ - 1);
    device_.setListenerEnabled(listeners_ > 0);
}

} // namespace hp
