/*
 * Turns throttle and steering into a ship's motion. Each frame update() stores the two inputs,
 * from the lever and wheel for the player or from the waypoint loop for a computer ship. Each
 * physics step fixedUpdate() feeds them through BoatThrust into accel, then into force, torque,
 * wake alpha and motor pitch. start() must run first, since it finds the body and hull and sets
 * the astern limit and the hold. While retry is set, thrust is still worked out but not applied.
 */
#include "game/ship/BoatController.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "game/ship/AIBoatController.h"
#include "game/ship/AiTrigger.h"
#include "game/ship/InputAxisScrollbar.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"
#include "platform/water/Buoyancy.h"

namespace hp {

// The method names are a contract: invoke() and the wake tween start these methods by string, so a
// rename must change the string here and at the caller.
const ClassInfo& BoatController::staticClass() {
    static const ClassInfo info = ClassBuilder<BoatController>("BoatController")
                                      .field("isPlayer", &BoatController::isPlayer)
                                      .field("m_enableAudio", &BoatController::m_enableAudio)
                                      .field("m_boatAudioSource", &BoatController::m_boatAudioSource)
                                      .field("m_boatAudioMinPitch", &BoatController::m_boatAudioMinPitch)
                                      .field("m_boatAudioMaxPitch", &BoatController::m_boatAudioMaxPitch)
                                      .field("m_FinalSpeed", &BoatController::m_FinalSpeed)
                                      .field("m_InertiaFactor", &BoatController::m_InertiaFactor)
                                      .field("m_turningFactor", &BoatController::m_turningFactor)
                                      .field("m_accelerationTorqueFactor", &BoatController::m_accelerationTorqueFactor)
                                      .field("m_turningTorqueFactor", &BoatController::m_turningTorqueFactor)
                                      .field("particleMat", &BoatController::particleMat)
                                      .field("reverseParticleMat", &BoatController::reverseParticleMat)
                                      .field("blastEffect", &BoatController::blastEffect)
                                      .field("isBuoy", &BoatController::isBuoy)
                                      .field("wayPoint", &BoatController::wayPoint)
                                      .field("_Particle", &BoatController::_Particle)
                                      .field("_crackers", &BoatController::_crackers)
                                      .field("_fuelParticle", &BoatController::_fuelParticle)
                                      .method("alphaValue", &BoatController::alphaValue)
                                      .method("resetDrag", &BoatController::resetDrag)
                                      .method("showBlast", &BoatController::showBlast)
                                      .method("onflashstar", &BoatController::onflashstar)
                                      .method("offstar", &BoatController::offstar)
                                      .method("onFuelFlashBar", &BoatController::onFuelFlashBar)
                                      .method("resumeTimeScale", &BoatController::resumeTimeScale)
                                      .method("StopAnimation", &BoatController::StopAnimation)
                                      .method("DelayExplosion", &BoatController::DelayExplosion)
                                      .method("displayUI", &BoatController::displayUI)
                                      .check(&BoatController::check);
    return info;
}

// The waypoint list starts out as five empty slots, so a computer ship with a shorter loop must
// shrink the list, not leave slots blank.
std::string BoatController::check() const {
    if (!gameObject().getComponent<Rigidbody>()) return "a ship needs a Rigidbody on the same object";
    if (!isPlayer) {
        if (wayPoint.empty()) return "a computer ship needs at least one waypoint";
        for (std::size_t i = 0; i < wayPoint.size(); ++i)
            if (!wayPoint[i]) return "waypoint " + std::to_string(i) + " of a computer ship is empty";
    }
    return {};
}

float BoatController::Lerp(float from, float to, float value) {
    if (value < 0.0f) return from;
    if (value > 1.0f) return to;
    return from + (to - from) * value;
}

void BoatController::tint(MaterialRef& material, float alpha) {
    if (Material* m = material.get()) m->setColor("_TintColor", {1.0f, 1.0f, 1.0f, alpha});
}

void BoatController::start() {
    _BM = this;
    m_rigidbody = getComponent<Rigidbody>();
    hull_ = getComponent<Buoyancy>();
    // Worked out once, so a later change to m_FinalSpeed leaves the astern limit as it was; 100
    // gives 30.
    accelBreak = 0.3f * m_FinalSpeed;
    // Ships tagged "smallAi" skip the hold and sail at once.
    retry = !compareTag("smallAi");
    if (isPlayer) tint(particleMat, 0.0f);
    ui_ = engine().subsystem<UiSystem>();
    if (isPlayer) taken_.reserve(8); // only the player takes: its first pickup mid-level takes no heap
}

// Read from the store on each call, so a changed setting acts from the next physics step or knock.
bool BoatController::easyHelm() { return GameStore::getInt(kEasyHelmKey) == 1; }

// On a computer ship whose current waypoint is empty, nothing replaces these values and they stay
// in force.
void BoatController::setInputs(float iVerticalInput, float iHorizontalInput) {
    m_verticalInput = iVerticalInput;
    m_horizontalInput = iHorizontalInput;
}

void BoatController::update() {
    if (isPlayer) {
        m_verticalInput = Input::getAxis("Vertical");
        m_horizontalInput = ui_ ? ui_->steeringWheelValue() : 0.0f;
        return;
    }
    readWaypoints();
}

void BoatController::readWaypoints() {
    if (wayPoint.empty()) return;
    const auto count = static_cast<int>(wayPoint.size());
    // index is a public field and the list can change length, so it is brought into range before
    // use.
    index = std::clamp(index, 0, count - 1);
    GameObject* target = wayPoint[static_cast<std::size_t>(index)].get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    // Within 15 units the ship moves on to the next waypoint, at most one per frame; the remainder
    // closes the loop, so with five waypoints 4 leads to 0.
    if (glm::length(target->transform().position() - here) < 15.0f) {
        index = (index + 1) % count;
        target = wayPoint[static_cast<std::size_t>(index)].get();
        if (!target) return;
    }
    // In the ship's own frame x is starboard and z the bow: a waypoint at (3, 0, 4) has length 5
    // and gives steering 0.6.
    const glm::vec3 p = transform().inverseTransformPoint(target->transform().position());
    const float len = glm::length(p);
    m_horizontalInput = len > 0.0f ? p.x / len : 0.0f; // sine of the bearing, positive to starboard
    m_verticalInput = 1.0f;
}

void BoatController::fixedUpdate() {
    const float v = m_verticalInput, h = m_horizontalInput;

    // 1. Wake brightness follows the thrust of the step before.
    if (isPlayer) {
        // Half the ceiling gives alpha 0.5; full astern, -30 of 100, gives 0.3 on the reverse
        // wake.
        const float a = accel / m_FinalSpeed;
        if (a > 0.0f) tint(particleMat, a);
        else tint(reverseParticleMat, std::fabs(a));
    }

    // 2. Thrust.
    const BoatThrust rule{m_FinalSpeed, m_InertiaFactor, accelBreak};
    // The two rules differ widely at part throttle. With F 100 and I 0.005 a step is 0.5: from
    // rest at half lever the usual rule settles near 0.5 N, while the easy one climbs to 50.
    accel = isPlayer && easyHelm() ? rule.easyStep(accel, v) : rule.step(accel, v);

    // 3. Push and turn, unless held.
    if (retry) {
        // Runs after step 1 so that it overrides the alpha set there.
        tint(particleMat, 0.0f);
        tint(reverseParticleMat, 0.0f);
    } else if (m_rigidbody) {
        // The thrust and its bow-up torque come from the propeller: none of either while it is
        // out of the water.
        const float bite = hull_ ? hull_->propellerImmersion() : 1.0f;
        m_rigidbody->addRelativeForce({0.0f, 0.0f, bite * accel});
        // Pitch follows the lever, not the thrust, so the bow lifts before speed builds. Yaw and
        // heel are not scaled by bite and act even without thrust. With the default factors, v 1,
        // h 0.5 and full bite give (-35, 1, -17.5).
        m_rigidbody->addRelativeTorque(
            {-bite * v * m_accelerationTorqueFactor, h * m_turningFactor, -h * m_turningTorqueFactor});
    }

    // 4. Motor pitch.
    if (AudioSource* motor = m_boatAudioSource.get(); m_enableAudio && motor) {
        float target = std::fabs(v) * m_boatAudioMaxPitch;
        if (v < 0.0f) target *= 0.7f;
        // The floor comes after the astern cut: v -1 gives 1.2 * 0.7 = 0.84, but v -0.4 gives
        // 0.336 and is raised to 0.4.
        if (target < m_boatAudioMinPitch) target = m_boatAudioMinPitch;
        // Closes a share of the gap each step, 1% for a delta of 0.02 s; Lerp's upper bound keeps
        // a long delta from overshooting.
        motor->setPitch(Lerp(motor->pitch(), target, 0.5f * Time::deltaTime()));
    }
}

// Also reached from crash(), which disables the controller.
void BoatController::onDisable() {
    if (gameObject().destroyed()) return; // the scene is going; nothing left to fade
    // The forward wake fades out over 2 s, from full, however dim it was.
    Tweens::valueTo(gameObject(), {{"from", 1.0f},
                                   {"to", 0.0f},
                                   {"time", 2.0f},
                                   {"easetype", "easeOutQuad"},
                                   {"onupdate", "alphaValue"}});
}

void BoatController::alphaValue(float newValue) { tint(particleMat, newValue); }

void registerShipClasses() {
    ClassRegistry::add(BoatController::staticClass());
    ClassRegistry::add(InputAxisScrollbar::staticClass());
    ClassRegistry::add(AIBoatController::staticClass());
    ClassRegistry::add(AiTrigger::staticClass());
}

} // namespace hp
