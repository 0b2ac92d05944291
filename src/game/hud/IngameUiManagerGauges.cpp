// The fuel and hull gauges of the HUD: the only state that can fail a level.
#include "platform/anim/Animator.h"
#include "game/hud/IngameUiManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace hp {
namespace {
constexpr Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLow{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

void IngameUiManager::gaugeStep() {
    newValue -= kFuelBurn * Time::deltaTime();
    paintFuel(newValue);
    if (newValue <= 0.0f) {
        startFailure();
        isGameOver = true;
        isFuelOver = true;
    }
    if (damageBar && damageBar->fillAmount() <= 0.0f) {
        startFailure();
        isGameOver = true;
    }
}

// Both gauges can empty in one frame, and fuelBarValue(0) fails without deciding the level:
// the presentation still runs only once.
void IngameUiManager::startFailure() {
    if (failStarted_) return;
    failStarted_ = true;
    startSequence("showLevelFailedScreen");
}

void IngameUiManager::paintFuel(float level) {
    if (!fuelBar) return;
    fuelBar->setFillAmount(level);
    fuelBar->setColor(level < kLowFuel ? kLow : kNormal);
}

void IngameUiManager::setFuelFlash(bool on) {
    if (Animator* flash = fuelBar ? fuelBar->gameObject().getComponent<Animator>() : nullptr) flash->setEnabled(on);
}

void IngameUiManager::setDamageWarning(bool on) {
    if (Animator* warn = DamageIcon ? DamageIcon->gameObject().getComponent<Animator>() : nullptr) warn->setBool("db", on);
}

void IngameUiManager::fuelBarValue(float level) {
    paintFuel(level);
    if (level == 0.0f) {
        startFailure();
        isFuelOver = true;
    }
}

void IngameUiManager::Refueling() {
    newValue = 1.0f;
    startSequence(RefuellingDelay());
}

Sequence IngameUiManager::RefuellingDelay() {
    setFuelFlash(true);
    co_await waitSeconds(2.0f);
    setFuelFlash(false);
}

Sequence IngameUiManager::pauseAndResumeFuelBar(float delay) {
    Tweens::pauseAll();
    co_await waitSeconds(delay);
    Tweens::resumeAll();
}

void IngameUiManager::damageControl(float damage) {
    if (!damageBar || damageBar->fillAmount() <= 0.0f) return;
    setDamageWarning(true);
    damageBar->setFillAmount(damageBar->fillAmount() - damage); // the image clamps to 0..1
    startSequence(Delay());
}

Sequence IngameUiManager::Delay() {
    co_await waitSeconds(3.0f);
    setDamageWarning(false);
}

} // namespace hp
