#pragma once
// The scene's ears, usually on the main camera. Disabling it (or its object) silences every
// sound of the scene; the sources keep playing unheard.
#include "platform/runtime/Reflect.h"

namespace hp {

class AudioSystem;

class AudioListener : public Component {
    HP_CLASS(AudioListener)
  public:
    void onEnable() override;
    void onDisable() override;

  private:
    AudioSystem* system_ = nullptr; // the one this listener counted itself in
};

} // namespace hp
