#pragma once
// The plane of a level: it explodes, leaves its path, falls and spins for five seconds when its
// own contact meets the "PlaneCrash" volume. A second explosion is set off later by the player's
// ship.
#include "game/core/LevelEvents.h"
#include "platform/runtime/Engine.h"

namespace hp {

class PlaneCrashManager : public Behaviour, public PlaneCrashEvents {
    HP_CLASS(PlaneCrashManager)
  public:
    /// The plane crash manager of the level; set when it starts.
    static inline Ref<PlaneCrashManager> instance;

    Ref<GameObject> Explosion;  ///< shown at the crash; inactive until then
    Ref<GameObject> Explosion1; ///< shown by the player's ship 10 s after it passed "PlaneCrash"

    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;

    /// Activates the second explosion (the ship's delayed call).
    void DelayExplosion() override;
    /// Ends the crash's spin.
    void AutoRotateOff();

    std::string check() const;
};

} // namespace hp
