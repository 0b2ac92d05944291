#pragma once
// What the player's ship tells the level's HUD: a hull strike, a medal or fuel can on its way to
// the gauges, the view the tutorial asks for, the bay. The HUD implements it; the ship only sees
// this.
#include <cstddef>

#include "game/core/Live.h"

namespace hp {

class ShipHud {
public:
    /// The HUD of the loaded level; empty in a scene without one.
    static inline Live<ShipHud> live;

    /// One hit: the hull gauge loses `damage` (0..1 of the hull) and warns for 3 s.
    virtual void damageControl(float damage) = 0;
    /// The lever's handler at neutral, then both throttle sliders to neutral.
    virtual void neutralThrottle() = 0;

    /// A medal: +100 coins and the star flies to tray slot `slot`.
    virtual void medalTaken(std::size_t slot) = 0;
    /// The star reaches its slot: the slot flashes.
    virtual void medalFlash(std::size_t slot) = 0;
    /// The flash ends and the slot's star stays.
    virtual void medalKept(std::size_t slot) = 0;
    /// A fuel can: its icon starts flying to the gauge.
    virtual void fuelCanTaken() = 0;
    /// The icon reaches the gauge: a full tank.
    virtual void fuelCanArrived() = 0;

    /// The level is decided; the ship no longer parks.
    virtual bool levelDecided() const = 0;
    /// At rest in the bay: the marker turns green and the level is won.
    virtual void parked() = 0;
    /// Out of the bay again: the marker turns back.
    virtual void leftBay() = 0;
    /// The destination volume: the captain's arrival speech for the chosen level.
    virtual void arrived() = 0;

    /// Sets the camera view (0 follow, 1 cabin, 2 side, 3 top) without applying it.
    virtual void chooseView(int camCount) = 0;
    /// Closes the screen to black, holds a second and reopens it.
    virtual void screenEyesBlinkEffect() = 0;
    /// The arrow that points at the bay.
    virtual void showArrow() = 0;
    /// The speed boat that waits for the ship.
    virtual void launchSpeedBoat() = 0;

protected:
    ~ShipHud() = default;
};

} // namespace hp
