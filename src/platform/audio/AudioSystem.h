#pragma once
// The engine's sound: one AudioDevice, the scene's listeners, and the clock of the silent
// backend. Scene components (AudioSource, AudioListener) find it through the engine.
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Subsystem.h"

namespace hp {

class Engine;

class AudioSystem : public Subsystem {
  public:
    /// Hooks itself into `engine` until destroyed, so declare it after the engine.
    AudioSystem(Engine& engine, AudioBackend backend, AudioDeviceSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The engine's audio system, nullptr when it has none (then sources stay silent).
    static AudioSystem* of(const Engine& engine);

    AudioDevice& device() { return device_; }

    /// Sound is heard only while at least one AudioListener is enabled on an active object.
    int activeListeners() const { return listeners_; }
    /// Master volume under the listener, 0..1.
    void setVolume(float volume);
    float volume() const { return device_.listenerGain(); }

    void afterUpdate(float dt) override; ///< moves the silent backend's clocks in real time

  private:
    friend class AudioListener;
    void listenerOn();
    void listenerOff();

    Engine& engine_;
    AudioDevice device_;
    int listeners_ = 0;
};

} // namespace hp
