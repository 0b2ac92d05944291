#pragma once
// On a subtitle's text (the captain's lines): shown only while the player's "Subtitles" setting
// is on. The voice plays either way.
#include "platform/runtime/Engine.h"

namespace hp {

class SubtitleText : public Behaviour {
    HP_CLASS(SubtitleText)
  public:
    void lateUpdate() override;
};

} // namespace hp
