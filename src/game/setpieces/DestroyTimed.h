#pragma once
// A tutorial hint object: gone at once when the tutorial is already complete, otherwise it may
// clear the tutorial's fade and remove itself after `time`, and may bob between two positions.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class DestroyTimed : public Behaviour {
    HP_CLASS(DestroyTimed)
  public:
    float time = 5.0f;      ///< seconds until the fade clears and the object goes
    std::string dir;        ///< "x", "y" or "z": the local axis of the bobbing
    float upPos = 0.0f;     ///< local coordinate at the top of the bob
    float downPos = 0.0f;   ///< and at the bottom
    bool isDestroy = false; ///< remove the object after `time`
    bool isfadeOut = false; ///< clear the tutorial's fade after `time`
    float speed = 1.0f;     ///< seconds per leg of the bob

    /// Clears the tutorial's fade (its HideFaded with no button named).
    void callFadeOut();
    /// The two legs of the bob; each starts the other when it ends. A scene starts either by name.
    void UpwardTrend();
    void DownwardTrend();

    void start() override;

  private:
    void bob(float to, const char* next);
};

} // namespace hp
