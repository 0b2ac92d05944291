/*
 * Drives a boat that steers hard to one side while the player's vertical axis sets its thrust.
 * update() stores the inputs each frame, and fixedUpdate() turns them into force and torque,
 * swings the motors and fans, and bends the engine pitch. The thrust carries over from step to
 * step in accel, and start() must have set m_rigidbody and accelBreak first.
 */
#include "game/ship/AIBoatController.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatThrust.h"

namespace hp {

const ClassInfo& AIBoatController::staticClass() {
    static const ClassInfo info =
        ClassBuilder<AIBoatController>("AIBoatController")
            .field("m_motors", &AIBoatController::m_motors)
            .field("m_enableAudio", &AIBoatController::m_enableAudio)
            .field("m_boatAudioSource", &AIBoatController::m_boatAudioSource)
            .field("m_boatAudioMinPitch", &AIBoatController::m_boatAudioMinPitch)
            .field("m_boatAudioMaxPitch", &AIBoatController::m_boatAudioMaxPitch)
            .field("m_FinalSpeed", &AIBoatController::m_FinalSpeed)
            .field("m_InertiaFactor", &AIBoatController::m_InertiaFactor)
            .field("m_turningFactor", &AIBoatController::m_turningFactor)
            .field("m_accelerationTorqueFactor", &AIBoatController::m_accelerationTorqueFactor)
            .field("m_turningTorqueFactor", &AIBoatController::m_turningTorqueFactor)
            .field("fans", &AIBoatController::fans)
            .check(&AIBoatController::check);
    return info;
}

std::string AIBoatController::check() const {
    if (!gameObject().getComponent<Rigidbody>()) return "a circling boat needs a Rigidbody on the same object";
    return {};
}

float AIBoatController::Lerp(float from, float to, float value) { return BoatController::Lerp(from, to, value); }

void AIBoatController::start() {
    m_rigidbody = getComponent<Rigidbody>();
    // Derived once: m_FinalSpeed 100 gives 30, and a later change to m_FinalSpeed does not reach
    // it.
    accelBreak = 0.3f * m_FinalSpeed;
}

// Values set here last until the next update(), which overwrites both.
void AIBoatController::setInputs(float iVerticalInput, float iHorizontalInput) {
    m_verticalInput = iVerticalInput;
    m_horizontalInput = iHorizontalInput;
}

void AIBoatController::update() {
    m_verticalInput = Input::getAxis("Vertical");
    m_horizontalInput = 1.0f; // always hard to starboard
}

// Eases one local Euler angle of each part towards target by the fraction t; axis indexes the
// vector, 1 for y and 2 for z. Parts that are gone are skipped.
void AIBoatController::swing(const std::vector<Ref<GameObject>>& parts, int axis, float target, float t) {
    for (const Ref<GameObject>& part : parts) {
        GameObject* go = part.get();
        if (!go) continue;
        Transform& tr = go->transform();
        glm::vec3 angles = tr.localEulerAngles();
        // Read back in 0 .. 360; folded so that the ease runs the short way through 0.
        float a = angles[axis];
        // A reading of 350 becomes -10, so a motor heading for -70 has 60 degrees to go instead of
        // 420.
        if (a > 180.0f) a -= 360.0f;
        angles[axis] = Lerp(a, target, t);
        tr.setLocalEulerAngles(angles);
    }
}

void AIBoatController::fixedUpdate() {
    const float v = m_verticalInput, h = m_horizontalInput;
    const float dt = Time::deltaTime();

    // The previous accel goes in and the new one comes out, so this must run once per step and
    // before the force is applied.
    accel = BoatThrust{m_FinalSpeed, m_InertiaFactor, accelBreak}.step(accel, v);

    if (m_rigidbody) {
        m_rigidbody->addRelativeForce({0.0f, 0.0f, accel});
        m_rigidbody->addRelativeTorque(
            {-v * m_accelerationTorqueFactor, h * m_turningFactor, -h * m_turningTorqueFactor});
    }

    // The fold keeps a fan's angle in -180 .. 180, so it chases -360 for ever while v is not 0.
    const float t = 10.0f * dt;
    // With h at 1 the motors head for -70 degrees; a 0.02 s step gives t = 0.2.
    swing(m_motors, 1, -h * 70.0f, t);
    swing(fans, 2, -v * 360.0f, t);

    if (AudioSource* motor = m_boatAudioSource.get(); m_enableAudio && motor) {
        float target = std::fabs(v) * m_boatAudioMaxPitch;
        // Reverse sounds lower: v = -1 with a maximum pitch of 2 gives 1.4. The floor comes after
        // this cut, so neither reverse nor v = 0 sets a target below m_boatAudioMinPitch.
        if (v < 0.0f) target *= 0.7f;
        if (target < m_boatAudioMinPitch) target = m_boatAudioMinPitch;
        motor->setPitch(Lerp(motor->pitch(), target, 0.5f * dt));
    }
}

} // namespace hp
