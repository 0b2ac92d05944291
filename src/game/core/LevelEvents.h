#pragma once
// What the player's ship sets off in the level as it passes the level's event volumes: the
// weather and the plane (the level manager), the plane's second explosion (the plane) and the
// lifting bridge (its sections). Each slot is empty in a level without that piece.
#include "game/core/Live.h"

namespace hp {

class GameObject;

class LevelEvents {
public:
    static inline Live<LevelEvents> live;

    virtual void StormTideOn() = 0;
    virtual void StormTideOff() = 0;
    virtual void TurnONLightningEffect() = 0;
    virtual void OffLightningEffect() = 0;
    virtual void PlaneTakeOff() = 0;
    /// The computer ship that waits for the "BreakHelp" volume, or null.
    virtual GameObject* standbyBoat() const = 0;

protected:
    ~LevelEvents() = default;
};

class PlaneCrashEvents {
public:
    static inline Live<PlaneCrashEvents> live;

    /// The second explosion, set off by the ship 10 s after it passed the crash volume.
    virtual void DelayExplosion() = 0;

protected:
    ~PlaneCrashEvents() = default;
};

class BridgeEvents {
public:
    /// A section of the level's bridge; they all move together.
    static inline Live<BridgeEvents> live;

    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;

protected:
    ~BridgeEvents() = default;
};

} // namespace hp
