/*
 * Mutes the audio and taps the pause button once per absence; away_ keeps a repeated call from
 * overwriting the saved volume with 0.
 */
#include "platform/app/AwayPause.h"

#include "platform/app/GameHost.h"
#include "platform/runtime/Log.h"

namespace hp {

void AwayPause::windowLeft(bool pause) {
    if (away_ || !pause) return;
    host_.focus().tapButton("PauseBtn"); // only a level shows one
    volume_ = host_.audio().volume();
    host_.audio().setVolume(0.0f);
    away_ = true;
    log().info("window left: paused");
}

void AwayPause::windowBack() {
    if (!away_) return;
    host_.audio().setVolume(volume_);
    away_ = false;
}

} // namespace hp
