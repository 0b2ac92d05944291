#pragma once
// The HUD as the camera rigs read it: the view it has chosen (0 follow, 1 cabin, 2 side, 3 top)
// and its screen blink.

namespace hp {

/// The HUD's `camCount`, or -1 when the scene has no HUD.
int currentCamCount();
/// The HUD's screen blink (closes to black, holds a second, reopens); nothing without a HUD.
void blinkScreen();

} // namespace hp
