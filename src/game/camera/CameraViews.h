#pragma once
// The camera view the HUD has chosen (0 follow, 1 cabin, 2 side, 3 top), as the rigs read it.

namespace hp {

/// The HUD's `camCount`, or -1 when the scene has no HUD.
int currentCamCount();

} // namespace hp

#include <string_view>

namespace hp {

/// Calls (or starts, for a timed sequence) a HUD method by name; nothing without a HUD.
void callHud(std::string_view method);

} // namespace hp
