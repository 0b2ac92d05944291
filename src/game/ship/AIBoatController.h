#pragma once
// A circling boat: the ship's thrust rule on the player's throttle axis, with the steering held
// hard to starboard, so it turns circles while the player drives. Its motors swing with the
// steering and its fans spin with the throttle. It has no contacts of its own; the player's ship
// treats it by its tag.
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class AudioSource;
class Rigidbody;

class AIBoatController : public Behaviour {
    HP_CLASS(AIBoatController)
public:
    // Authored.
    std::vector<Ref<GameObject>> m_motors; ///< outboard motors or rudders, turned with the steering
    bool m_enableAudio = true;
    Ref<AudioSource> m_boatAudioSource; ///< the motor; may be empty
    float m_boatAudioMinPitch = 0.4f;
    float m_boatAudioMaxPitch = 1.2f;
    float m_FinalSpeed = 100.0f;           ///< F: forward thrust ceiling, N
    float m_InertiaFactor = 0.005f;        ///< I: thrust changes by F * I per physics step
    float m_turningFactor = 2.0f;          ///< yaw torque per unit of steering
    float m_accelerationTorqueFactor = 35; ///< pitch torque per unit of throttle
    float m_turningTorqueFactor = 35;      ///< heel torque per unit of steering

    // Run-time state.
    float m_verticalInput = 0.0f;   ///< v, -1 .. 1
    float m_horizontalInput = 0.0f; ///< h, -1 .. 1
    Rigidbody* m_rigidbody = nullptr;
    float accel = 0.0f;      ///< thrust along the bow, N; negative astern
    float accelBreak = 0.0f; ///< the astern limit, 0.3 * F
    std::vector<Ref<GameObject>> fans = std::vector<Ref<GameObject>>(3); ///< spun with the throttle

    void start() override;
    void update() override;
    void fixedUpdate() override;

    /// Sets v and h directly; the next frame's input read replaces them.
    void setInputs(float iVerticalInput, float iHorizontalInput);
    /// from below 0, to above 1, else from + (to - from) * value.
    static float Lerp(float from, float to, float value);

    std::string check() const;

private:
    /// Eases one local Euler angle (0 = x, 1 = y, 2 = z) of each object toward target.
    static void swing(const std::vector<Ref<GameObject>>& parts, int axis, float target, float t);
};

} // namespace hp
