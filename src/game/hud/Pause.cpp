#include "game/hud/Pause.h"

#include <array>

#include <glm/vec3.hpp>

#include "platform/tween/Tweens.h"

namespace hp {

const ClassInfo& Pause::staticClass() {
    static const ClassInfo info = ClassBuilder<Pause>("Pause")
                                      .field("PauseMenu", &Pause::PauseMenu)
                                      .field("homeBtn", &Pause::homeBtn)
                                      .field("retryBtn", &Pause::retryBtn)
                                      .field("resumeBtn", &Pause::resumeBtn)
                                      .method("pauseGame", &Pause::pauseGame)
                                      .method("Resume", &Pause::Resume)
                                      .method("resumeGame", &Pause::resumeGame)
                                      .method("Retry", &Pause::Retry)
                                      .method("Exit", &Pause::Exit);
    return info;
}

void Pause::springAll(float scale, float lastDelay, const char* done) {
    struct Step {
        Ref<GameObject> Pause::*target;
        float entryDelay;
    };
    static constexpr std::array<Step, 4> kSteps{{
        {&Pause::PauseMenu, 0.3f},
        {&Pause::homeBtn, 0.6f},
        {&Pause::retryBtn, 0.8f},
        {&Pause::resumeBtn, 1.0f},
    }};
    const bool entry = scale > 0.0f;
    for (const Step& s : kSteps) {
        GameObject* go = (this->*s.target).get();
        if (!go) continue;
        // A pop-up closed by the back key left its tweens waiting; each opening starts afresh.
        Tweens::stop(*go);
        TweenArgs args{{"scale", glm::vec3(scale)},
                       {"delay", entry ? s.entryDelay : lastDelay},
                       {"speed", 3.0f},
                       {"easetype", "easeOutElastic"}};
        // The pause control has slowed the game to a hundredth: on game time the pop-up would
        // take minutes to open. It opens on real time, then stops the game.
        if (entry) args.set("ignoretimescale", true);
        if (s.target == &Pause::resumeBtn) {
            args.set("oncomplete", done);
            args.set("oncompletetarget", gameObject());
        }
        Tweens::scaleTo(*go, args);
    }
}

void Pause::onEnable() {
    leaving_ = false;
    springAll(1.0f, 0.0f, "pauseGame");
}

void Pause::pauseGame() {
    if (leaving_) return;
    Time::setTimeScale(0.0f);
}

void Pause::Resume() {
    leaving_ = true;
    Time::setTimeScale(1.0f); // the exit tweens run on the game clock
    springAll(0.0f, 0.1f, "resumeGame");
}

void Pause::resumeGame() { gameObject().setActive(false); }

void Pause::Retry() {
    Time::setTimeScale(1.0f);
    engine().scenes().reload();
}

void Pause::Exit() {
    Time::setTimeScale(1.0f);
    engine().scenes().load("Menu");
}

} // namespace hp
