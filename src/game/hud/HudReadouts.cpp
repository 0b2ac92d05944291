/*
 * Turns the run into three label texts. Each frame adds to a clock and reads the ship's velocity
 * and position through the HUD hub, then passes whole-number figures to one helper that rewrites a
 * label only on change. Everything stops once the hub reports the game over, and without a ship
 * only the clock runs.
 */
#include "game/hud/HudReadouts.h"

#include "game/hud/IngameUiManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace hp {
namespace {
constexpr float kKnotsPerMetrePerSecond = 1.943844f;

void show(Text* label, int value, int& shown, const char* format, int a, int b) {
    // The remembered figures start at -1, which no clock, speed or distance here can equal, so the
    // first figure is written even when it is 0.
    if (!label || value == shown) return;
    shown = value;
    char s[32];
    std::snprintf(s, sizeof s, format, a, b);
    label->setText(s);
}
} // namespace

const ClassInfo& HudReadouts::staticClass() {
    static const ClassInfo info = ClassBuilder<HudReadouts>("HudReadouts")
                                      .field("speedText", &HudReadouts::speedText)
                                      .field("distanceText", &HudReadouts::distanceText)
                                      .field("timeText", &HudReadouts::timeText);
    return info;
}

void HudReadouts::start() {
    elapsed_ = 0.0f;
    for (GameObject* bay : engine().findAllWithTag("Parking"))
        if (!berth_.get()) berth_ = bay;
}

void HudReadouts::update() {
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (hud && hud->isGameOver) return; // the figures stand as the run ended
    elapsed_ += Time::deltaTime();
    const int seconds = static_cast<int>(elapsed_);
    // 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, shown as "2:05".
    show(timeText.get(), seconds, shownTime_, "%d:%02d", seconds / 60, seconds % 60);

    GameObject* ship = hud ? hud->playerObj.get() : nullptr;
    if (!ship) return;
    if (const auto* body = ship->getComponent<Rigidbody>()) {
        const glm::vec3 v = body->velocity();
        // Vertical motion is left out, so bobbing on waves adds no speed. At 5 m/s the product is
        // 97.2, rounded to 97 and shown as "9.7 kn".
        const int tenths = static_cast<int>(std::lround(std::hypot(v.x, v.z) * kKnotsPerMetrePerSecond * 10.0f));
        show(speedText.get(), tenths, shownSpeed_, "%d.%d kn", tenths / 10, tenths % 10);
    }
    if (GameObject* bay = berth_.get()) {
        const glm::vec3 d = bay->transform().position() - ship->transform().position();
        const int metres = static_cast<int>(std::lround(std::hypot(d.x, d.z)));
        // The format reads one number; the 0 only fills the helper's second argument.
        show(distanceText.get(), metres, shownDistance_, "%d m", metres, 0);
    }
}

} // namespace hp
