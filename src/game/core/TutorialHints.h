#pragma once
// The tutorial as the ship's volumes and the HUD's buttons reach it: a hint by name, its
// dismissal, the destination hint and the reveal of the controls. The tutorial level's
// controller implements it; outside that level the slot is empty and the calls are skipped.
#include <string>

#include "game/core/Live.h"

namespace hp {

class TutorialHints {
public:
    /// The live tutorial controller; empty outside the tutorial and once it removed itself.
    static inline Live<TutorialHints> live;

    /// Chime and the hint of that name; any other name does nothing.
    virtual void showTutorial(std::string name) = 0;
    /// Dismisses the overlay for a button ("throttle" and "stop" once each, "" always).
    virtual void HideFaded(std::string name) = 0;
    /// The overlay and the hint that points at the destination.
    virtual void showDestinationHelp() = 0;
    /// The controls the tutorial held back, all at once, and the radar.
    virtual void revealControls() = 0;

protected:
    ~TutorialHints() = default;
};

} // namespace hp
