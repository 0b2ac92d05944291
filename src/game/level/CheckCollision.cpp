/*
 * Reveals the tutorial's controls in two steps when an object tagged Player enters the volume: the
 * throttle at once, the rest from displayUI() after a delay.
 */
#include "game/level/CheckCollision.h"

#include "game/core/SoundManager.h"
#include "game/hud/HelpManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"

namespace hp {
namespace {

constexpr float kControlsDelay = 2.0f;

} // namespace

const ClassInfo& CheckCollision::staticClass() {
    static const ClassInfo info =
        ClassBuilder<CheckCollision>("CheckCollision").method("displayUI", &CheckCollision::displayUI);
    return info;
}

void CheckCollision::start() {
    log().info("{}", name());
}

void CheckCollision::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (HelpManager* help = HelpManager::instance.get()) help->showThrottle();
    invoke("displayUI", kControlsDelay);
}

void CheckCollision::displayUI() {
    // Looked up again and not carried over from the trigger, because two seconds have passed and
    // the manager may be gone.
    HelpManager* help = HelpManager::instance.get();
    if (!help) return;
    help->revealControls();
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(Sounds::Notification);
}

} // namespace hp
