/*
 * Runs a hint's lifetime from start() and its bobbing from two methods that launch each other
 * through the tween's completion callback. The timed fade and the timed removal are chosen
 * separately, both counting from start() with the same delay. The bobbing is not begun by start();
 * once one leg has been called, each finished leg launches the opposite one.
 */
#include "game/setpieces/DestroyTimed.h"

#include "platform/runtime/Engine.h"
#include "game/core/TutorialHints.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& DestroyTimed::staticClass() {
    static const ClassInfo info = ClassBuilder<DestroyTimed>("DestroyTimed")
                                      .field("time", &DestroyTimed::time)
                                      .field("dir", &DestroyTimed::dir)
                                      .field("upPos", &DestroyTimed::upPos)
                                      .field("downPos", &DestroyTimed::downPos)
                                      .field("isDestroy", &DestroyTimed::isDestroy)
                                      .field("isfadeOut", &DestroyTimed::isfadeOut)
                                      .field("speed", &DestroyTimed::speed)
                                      .method("callFadeOut", &DestroyTimed::callFadeOut)
                                      .method("UpwardTrend", &DestroyTimed::UpwardTrend)
                                      .method("DownwardTrend", &DestroyTimed::DownwardTrend);
    return info;
}

void DestroyTimed::start() {
    // A player who has finished the tutorial needs none of its hints.
    if (GameStore::getInt("TutorialComplete") == 1) engine().destroy(gameObject());
    if (isfadeOut) invoke("callFadeOut", time);
    if (isDestroy) engine().destroy(gameObject(), time);
}

void DestroyTimed::callFadeOut() {
    if (TutorialHints* t = TutorialHints::live.get()) t->HideFaded("");
}

// The partner is passed by name, so these strings must match the names registered in staticClass()
// or the bob ends after one leg.
void DestroyTimed::UpwardTrend() { bob(upPos, "DownwardTrend"); }
void DestroyTimed::DownwardTrend() { bob(downPos, "UpwardTrend"); }

void DestroyTimed::bob(float to, const char* next) {
    if (dir.empty()) return; // no axis authored: nothing to bob along
    // The tween's time is speed, which is a duration: 2 makes a leg last two seconds, so a larger
    // value bobs more slowly.
    Tweens::moveTo(gameObject(), {{dir, to},
                                  {"islocal", true},
                                  {"time", speed},
                                  {"delay", 0.0f},
                                  {"easetype", "linear"},
                                  {"oncomplete", next}});
}

} // namespace hp
