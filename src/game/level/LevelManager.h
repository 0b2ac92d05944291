#pragma once
// A level's weather and its plane: the storm tide (the sea's waves ramp between calm and storm
// over five seconds), the lightning seen through every view, and the plane's take-off and fall.
// The ship's event volumes set them off (see LevelEvents).
#include "game/core/LevelEvents.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"

namespace hp {

class LevelManager : public Behaviour, public LevelEvents {
    HP_CLASS(LevelManager)
  public:
    /// The level manager of the loaded level; set when it starts.
    static inline Ref<LevelManager> instance;

    Ref<GameObject> OceanObject; ///< carries the OceanSurface whose scale the tide ramps
    Ref<GameObject> lightSound;  ///< the lightning's sound, active only while lightning is on
    Ref<GameObject> Plane;       ///< carries a PathMover
    Ref<GameObject> aiBoat;      ///< a computer ship switched on by the ship's "BreakHelp" volume

    void awake() override;
    void start() override;
    GameObject* standbyBoat() const override { return aiBoat.get(); }

    /// Waves rise from 1 to 5 over 5 s; the storm clip plays and lightning turns on.
    void StormTideOn() override;
    /// Waves fall from 5 to 1 over 5 s (starting at 1 for a frame); lightning turns off.
    void StormTideOff() override;
    void TurnONLightningEffect() override;
    void OffLightningEffect() override;
    void PlaneTakeOff() override;
    /// Stops the plane on its path and lets it fall under gravity.
    void BlastPlaneHere();

    /// Step callbacks of the rising and the falling tide: the ocean's scale.
    void ingameScoreDisplay(float newValue);
    void DownTide(float newValue);

  private:
    void setLightning(bool on);
    void setOceanScale(float value);

    TweenArgs rising_, falling_; // the tide's ramps, spelled out at load: a storm takes no heap
};

} // namespace hp
