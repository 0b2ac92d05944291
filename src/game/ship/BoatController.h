#pragma once
// Drives a ship on the water: reads the throttle and the wheel (or steers for its waypoints),
// turns them into thrust, a push along the bow and turning and heeling torques, tints the wake by
// the thrust and pitches the motor sound. A new ship is held still (`retry`) until the throttle
// lever first moves.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MaterialRef.h"
#include "platform/runtime/Engine.h"
#include "game/ship/BoatThrust.h"

namespace hp {

class AudioSource;
class Buoyancy;
class Collider;
class Rigidbody;
class UiSystem;

class BoatController : public Behaviour {
    HP_CLASS(BoatController)
public:
    /// The controller that started last; the lever and the HUD reach the ship's hold through it.
    static inline Ref<BoatController> _BM;

    /// The store key of the "Easy helm" setting. 1: the player's thrust follows the lever in a
    /// straight line (BoatThrust::easyStep) and a knock costs by how hard it lands (nothing
    /// under 1 m/s, the whole strike from kFullKnock); absent or 0: the game's own rules.
    static constexpr std::string_view kEasyHelmKey = "EasyHelm";
    static constexpr float kFullKnock = 8.0f; ///< m/s of impact at which an easy-helm knock costs in full
    static bool easyHelm();

    // Authored.
    bool isPlayer = false;
    bool m_enableAudio = true;
    Ref<AudioSource> m_boatAudioSource; ///< the motor; may be empty
    float m_boatAudioMinPitch = 0.4f;
    float m_boatAudioMaxPitch = 1.2f;
    float m_FinalSpeed = 100.0f;           ///< F: forward thrust ceiling, N
    float m_InertiaFactor = 0.005f;        ///< I: thrust changes by F * I per physics step
    float m_turningFactor = 2.0f;          ///< yaw torque per unit of steering
    float m_accelerationTorqueFactor = 35; ///< pitch torque per unit of throttle
    float m_turningTorqueFactor = 35;      ///< heel torque per unit of steering
    MaterialRef particleMat;               ///< forward wake; its "_TintColor" alpha follows the thrust
    MaterialRef reverseParticleMat;        ///< astern wake
    Ref<GameObject> blastEffect;           ///< inactive while the ship sails
    bool isBuoy = false;                   ///< a non-player object that collisions leave unharmed
    std::vector<Ref<GameObject>> wayPoint = std::vector<Ref<GameObject>>(5); ///< the loop of a computer ship
    std::string _Particle;     ///< template of the strike sparks; on a computer ship, its effect object
    std::string _crackers;     ///< template of the medal effect; on a computer ship, its blast object
    std::string _fuelParticle; ///< template of the fuel-can effect

    // Run-time state.
    float m_verticalInput = 0.0f;   ///< v, -1 .. 1
    float m_horizontalInput = 0.0f; ///< h, -1 .. 1
    float accel = 0.0f;             ///< thrust along the bow, N; negative astern
    float accelBreak = 0.0f;        ///< the astern limit, 0.3 * F
    int index = 0;                  ///< the waypoint being steered for
    int starCount = 0;              ///< medals already shown in the HUD tray
    bool retry = false;             ///< the start-up hold: no thrust, torque or wake while set
    Rigidbody* m_rigidbody = nullptr;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

    // Contacts (strikes by tag, pickups, event volumes by name, the parking check).
    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Effects at a contact, as children of the ship.
    void CreateParticleOnCollision(glm::vec3 pos);
    void CreateParticleOnCollisionCoin(glm::vec3 pos);
    void CreateParticleOnCollisionFuel(glm::vec3 pos);

    // Started by name after a delay.
    void resetDrag();       ///< cruising drag 2 again, after an "Ai" strike
    void showBlast();       ///< a computer ship's blast, after its crash
    void onflashstar();     ///< the medal reaches its tray slot
    void offstar();         ///< the slot's star stays; the next medal takes the next slot
    void onFuelFlashBar();  ///< the can reaches the gauge: refuel
    void resumeTimeScale(); ///< a tutorial hint ends
    void StopAnimation();
    void DelayExplosion();
    /// The HUD reveal volume's reveal of the tutorial's controls, from the ship; a scene may call it.
    void displayUI();

    /// Sets v and h directly; the next frame's input read replaces them.
    void setInputs(float iVerticalInput, float iHorizontalInput);
    /// Step of the wake fade: the forward wake's "_TintColor" becomes (1, 1, 1, newValue).
    void alphaValue(float newValue);
    /// from below 0, to above 1, else from + (to - from) * value.
    static float Lerp(float from, float to, float value);

    std::string check() const;

private:
    void readWaypoints();
    static void tint(MaterialRef& material, float alpha);
    void crash();
    /// A child of the ship by that name, else any scene object by that name.
    GameObject* effectObject(const std::string& name) const;
    GameObject* spawnEffect(const std::string& templateName, glm::vec3 pos);

    UiSystem* ui_ = nullptr;
    const Buoyancy* hull_ = nullptr; // how much of the propeller is in the water
    std::vector<Ref<GameObject>> taken_; // pickups and volumes used up, until they are gone
};

void registerShipClasses();

} // namespace hp
