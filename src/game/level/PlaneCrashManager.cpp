/*
 * Turns a plane's contact with the crash volume into a fall. The trigger handler shows the first
 * explosion, stops the path, hands the body to gravity and starts a spin that a delayed call ends.
 * The second explosion has its own entry point, reached through the PlaneCrashEvents pointer set
 * on awake.
 */
#include "game/level/PlaneCrashManager.h"

#include "game/setpieces/AutoRotator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/water/PathMover.h"

namespace hp {
namespace {

constexpr float kSpinSeconds = 5.0f;

// The spin is optional scene data: a plane without a rotator falls straight.
AutoRotator* spinner(const GameObject& plane) {
    return plane.getComponent<AutoRotator>();
}

} // namespace

const ClassInfo& PlaneCrashManager::staticClass() {
    static const ClassInfo info = ClassBuilder<PlaneCrashManager>("PlaneCrashManager")
                                      .field("Explosion", &PlaneCrashManager::Explosion)
                                      .field("Explosion1", &PlaneCrashManager::Explosion1)
                                      .method("DelayExplosion", &PlaneCrashManager::DelayExplosion)
                                      .method("AutoRotateOff", &PlaneCrashManager::AutoRotateOff)
                                      .check(&PlaneCrashManager::check);
    return info;
}

// Without a Rigidbody the crash would still show the explosion and stop the mover, but nothing
// would make the plane fall.
std::string PlaneCrashManager::check() const {
    if (!gameObject().getComponent<Rigidbody>())
        return "a crashing plane needs a Rigidbody on the same object";
    return "";
}

void PlaneCrashManager::awake() { PlaneCrashEvents::live = this; }

void PlaneCrashManager::start() {
    instance = this;
}

void PlaneCrashManager::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "PlaneCrash") return;
    if (GameObject* e = Explosion.get()) e->setActive(true);
    // Left walking, the mover would carry the wreck on along the path and face it forward,
    // undoing both the fall and the spin.
    if (auto* mover = getComponent<PathMover>()) mover->stop();
    if (auto* body = getComponent<Rigidbody>()) {
        // A kinematic body ignores gravity, so both switches are needed for the fall.
        body->setKinematic(false);
        body->setUseGravity(true);
    }
    if (AutoRotator* spin = spinner(gameObject())) {
        spin->setEnabled(true);
        // The string must match the name registered in staticClass. At the rotator's default speed
        // of 10 degrees per second, the spin covers about 50 degrees.
        invoke("AutoRotateOff", kSpinSeconds);
    }
}

void PlaneCrashManager::DelayExplosion() {
    if (GameObject* e = Explosion1.get()) e->setActive(true);
}

void PlaneCrashManager::AutoRotateOff() {
    if (AutoRotator* spin = spinner(gameObject())) spin->setEnabled(false);
}

} // namespace hp
