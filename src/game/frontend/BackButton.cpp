/*
 * Polls the back key once per frame by handing the engine and three pop-up references to
 * Popups::backKey. The component keeps no key or pop-up state of its own between frames.
 */
#include "game/frontend/BackButton.h"

#include "game/frontend/Popups.h"

namespace hp {

// Registers all six references, including the three that update does not pass on, so each of them
// can be addressed by its field name.
const ClassInfo& BackButton::staticClass() {
    static const ClassInfo info = ClassBuilder<BackButton>("BackButton")
                                      .field("settingsBox", &BackButton::settingsBox)
                                      .field("PausePopup", &BackButton::PausePopup)
                                      .field("RateUs", &BackButton::RateUs)
                                      .field("BuyPopup", &BackButton::BuyPopup)
                                      .field("LevelPopup", &BackButton::LevelPopup)
                                      .field("ExitPopup", &BackButton::ExitPopup);
    return info;
}

void BackButton::update() { Popups::backKey(engine(), settingsBox, RateUs, ExitPopup); }

} // namespace hp
