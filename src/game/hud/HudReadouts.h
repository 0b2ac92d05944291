#pragma once
// The HUD's speed, distance to the berth and level clock. Labels are rewritten only when the
// shown figure changes, so a steady frame builds no strings.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class Text;

class HudReadouts : public Behaviour {
    HP_CLASS(HudReadouts)
  public:
    Ref<Text> speedText;    ///< authored: knots, one decimal
    Ref<Text> distanceText; ///< authored: metres to the nearest parking bay
    Ref<Text> timeText;     ///< authored: minutes:seconds since the level began

    void start() override;
    void update() override;

  private:
    Ref<GameObject> berth_;
    float elapsed_ = 0.0f; // seconds of game time
    int shownSpeed_ = -1, shownDistance_ = -1, shownTime_ = -1;
};

} // namespace hp
