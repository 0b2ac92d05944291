#pragma once
// The pause pop-up: its frame and buttons spring in one after another and time stops when the
// last has arrived; resuming shrinks them away, restores time and hides the pop-up.
#include "platform/runtime/Engine.h"

namespace hp {

class Pause : public Behaviour {
    HP_CLASS(Pause)
public:
    // Authored.
    Ref<GameObject> PauseMenu;
    Ref<GameObject> homeBtn;
    Ref<GameObject> retryBtn;
    Ref<GameObject> resumeBtn;

    void onEnable() override; ///< the entry tweens
    void pauseGame();         ///< time scale 0
    void Resume();            ///< time scale 1, then the exit tweens
    void resumeGame();        ///< hides the pop-up
    void Retry();
    void Exit();

private:
    void springAll(float scale, float lastDelay, const char* done);
    bool leaving_ = false; // Resume came before the entry finished: the late pause must not stop time
};

} // namespace hp
