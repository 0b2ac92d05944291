// What a ship touches: hull strikes by the other object's tag, medal and fuel pickups, the
// level's event volumes by name, and the parking check that wins the level.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/core/LevelEvents.h"
#include "game/core/ShipHud.h"
#include "game/core/SoundManager.h"
#include "game/core/Sounds.h"
#include "game/core/TutorialHints.h"
#include "game/core/ViewSwitch.h"
#include "game/ship/BoatController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/store/GameStore.h"
#include "platform/water/Buoyancy.h"

namespace hp {
namespace {

ShipHud* hud() { return ShipHud::live.get(); }
TutorialHints* tutorial() { return TutorialHints::live.get(); }
LevelEvents* level() { return LevelEvents::live.get(); }

void play(Sounds sound) {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(sound);
}

void damage(float amount) {
    if (ShipHud* h = hud()) h->damageControl(amount);
}

void showTutorial(std::string_view hint) {
    if (TutorialHints* t = tutorial()) t->showTutorial(std::string(hint));
}

void levelEvent(void (LevelEvents::*event)()) {
    if (LevelEvents* l = level()) (l->*event)();
}

void resetThrottle() {
    if (ShipHud* h = hud()) h->neutralThrottle();
}

// Hull strikes by the struck object's tag; the last row is everything else.
struct Strike {
    std::string_view tag;
    float damage;       // of the whole hull
    bool destroyStruck; // before the damage
    bool throttleReset;
    float drag;         // 0: unchanged
    Sounds sound;
};
constexpr std::array kStrikes{
    Strike{"Bouy", 0.2f, true, false, 0.0f, Sounds::BOXFALL},
    Strike{"Ai", 0.6f, false, true, 5.0f, Sounds::DASH},
    Strike{"smallAi", 0.4f, false, false, 0.0f, Sounds::DASH},
    Strike{"ParkingArea", 0.3f, false, false, 0.0f, Sounds::BOXFALL},
    Strike{"", 1.0f, false, true, 10.0f, Sounds::DASH}, // untagged: fatal, and the drag stays
};

// Easy helm: the share of a strike a knock costs, by its speed along the contact's normal.
float knockShare(const Collision& c) {
    if (!BoatController::easyHelm()) return 1.0f;
    const float speed = c.contacts.empty() ? glm::length(c.relativeVelocity)
                                           : std::abs(glm::dot(c.relativeVelocity, c.contacts.front().normal));
    return speed < 1.0f ? 0.0f : std::min(1.0f, speed / BoatController::kFullKnock);
}

const Strike& strikeFor(const GameObject& struck) {
    for (const Strike& s : kStrikes)
        if (s.tag.empty() || struck.compareTag(s.tag)) return s;
    return kStrikes.back();
}

// Event volumes by the name of their object, and what becomes of the volume.
enum class After { Stays, ColliderOff, Destroyed };
struct Volume {
    std::string_view name;
    void (*act)(BoatController&, GameObject& volume);
    After after;
};

const std::array kVolumes{
    Volume{"TideOn", [](BoatController&, GameObject&) { levelEvent(&LevelEvents::StormTideOn); }, After::ColliderOff},
    Volume{"TideOff", [](BoatController&, GameObject&) { levelEvent(&LevelEvents::StormTideOff); }, After::ColliderOff},
    Volume{"RainOff", [](BoatController&, GameObject&) { levelEvent(&LevelEvents::OffLightningEffect); },
           After::ColliderOff},
    Volume{"RainON", [](BoatController&, GameObject&) { levelEvent(&LevelEvents::TurnONLightningEffect); },
           After::ColliderOff},
    Volume{"PlaneTakeOff", [](BoatController&, GameObject&) { levelEvent(&LevelEvents::PlaneTakeOff); },
           After::ColliderOff},
    Volume{"PlaneCrash", [](BoatController& b, GameObject&) { b.invoke("DelayExplosion", 10.0f); }, After::Stays},
    Volume{"PlaneCrash Sound",
           [](BoatController&, GameObject&) {
               SoundManager* s = SoundManager::instance.get();
               AudioSource* src = s ? s->OtherSoundSrc.get() : nullptr;
               if (!src || s->otherVoiceClips.size() < 2) return;
               src->setClip(s->otherVoiceClips[1]);
               src->play();
           },
           After::ColliderOff},
    Volume{"DestinationTrigger",
           [](BoatController&, GameObject&) {
               if (ShipHud* h = hud()) h->arrived();
           },
           After::Destroyed},
    Volume{"StartAnimation",
           [](BoatController& b, GameObject&) {
               if (BridgeEvents* bridge = BridgeEvents::live.get()) bridge->StartAnimation();
               b.invoke("StopAnimation", 5.0f);
           },
           After::Stays},
    Volume{"CameraHelp", [](BoatController&, GameObject&) { showTutorial("camera"); }, After::Destroyed},
    Volume{"SteerHelp",
           [](BoatController&, GameObject&) {
               if (ShipHud* h = hud()) h->chooseView(0);
               if (ViewSwitch* views = ViewSwitch::live.get()) views->SwitchCamera();
               showTutorial("steer");
           },
           After::Destroyed},
    Volume{"RadarHelp",
           [](BoatController& b, GameObject&) {
               showTutorial("radar");
               b.invoke("resumeTimeScale", 3.0f);
           },
           After::Destroyed},
    Volume{"StarHelp", [](BoatController&, GameObject&) { showTutorial("star"); }, After::Destroyed},
    Volume{"FuelHelp",
           [](BoatController& b, GameObject&) {
               showTutorial("fuel");
               b.invoke("resumeTimeScale", 5.0f);
           },
           After::Destroyed},
    Volume{"EyesBlink",
           [](BoatController&, GameObject&) {
               if (ShipHud* h = hud()) h->screenEyesBlinkEffect();
           },
           After::Destroyed},
    Volume{"ParkHelp",
           [](BoatController&, GameObject&) {
               showTutorial("parking");
               GameStore::setInt("TutorialComplete", 1);
           },
           After::Destroyed},
    Volume{"DestinationHelp",
           [](BoatController&, GameObject&) {
               if (TutorialHints* t = tutorial()) t->showDestinationHelp();
               play(Sounds::Notification);
               if (ShipHud* h = hud()) h->showArrow();
           },
           After::Stays},
    Volume{"BreakHelp",
           [](BoatController&, GameObject&) {
               GameObject* boat = level() ? level()->standbyBoat() : nullptr;
               if (auto* ai = boat ? boat->getComponentInChildren<BoatController>() : nullptr) ai->setEnabled(true);
               showTutorial("stop");
           },
           After::Destroyed},
    Volume{"BoatOn",
           [](BoatController&, GameObject&) {
               if (ShipHud* h = hud()) h->launchSpeedBoat();
           },
           After::Stays},
};

} // namespace

GameObject* BoatController::effectObject(const std::string& name) const {
    if (name.empty()) return nullptr;
    if (Transform* t = transform().find(name)) return &t->gameObject();
    return engine().findAny(name);
}

GameObject* BoatController::spawnEffect(const std::string& templateName, glm::vec3 pos) {
    SceneLoader* loader = engine().subsystem<SceneLoader>();
    if (templateName.empty() || !loader) return nullptr;
    // Made apart and then handed to the ship: a copy made straight under the sailing ship wakes
    // before its authored values arrive, and an effect woken that way throws nothing.
    GameObject* fx = loader->instantiate(templateName, pos, {1.0f, 0.0f, 0.0f, 0.0f});
    if (fx) fx->transform().setParent(&transform(), true);
    return fx;
}

void BoatController::CreateParticleOnCollision(glm::vec3 pos) { spawnEffect(_Particle, pos); }

void BoatController::CreateParticleOnCollisionCoin(glm::vec3 pos) {
    log().info("CoinEffect here>>");
    spawnEffect(_crackers, pos);
}

void BoatController::CreateParticleOnCollisionFuel(glm::vec3 pos) {
    log().info("fuelEffect here>>");
    spawnEffect(_fuelParticle, pos);
}

void BoatController::onCollisionEnter(const Collision& c) {
    if (!isPlayer) {
        crash();
        return;
    }
    if (!c.contacts.empty()) CreateParticleOnCollision(c.contacts.front().point);
    if (!c.gameObject) return;
    const Strike& s = strikeFor(*c.gameObject);
    if (s.destroyStruck) engine().destroy(*c.gameObject);
    const float share = knockShare(c);
    if (share == 0.0f) { // a touch: no harm, no hand on the lever
        play(s.sound);
        return;
    }
    damage(s.damage * share);
    if (s.throttleReset) resetThrottle();
    // The untagged row slows before it sounds, for good: the ship is wrecked. A lighter knock
    // only checks it, as the other rows do.
    const bool dragFirst = s.drag > 0.0f && s.tag.empty() && share == 1.0f;
    if (dragFirst && m_rigidbody) m_rigidbody->setDrag(s.drag);
    play(s.sound);
    if (!dragFirst && s.drag > 0.0f) {
        if (m_rigidbody) m_rigidbody->setDrag(s.drag);
        invoke("resetDrag", 2.0f);
    }
}

void BoatController::crash() {
    if (isBuoy) return;
    invoke("showBlast", 1.0f);
    if (auto* buoyancy = getComponent<Buoyancy>()) buoyancy->setEnabled(false);
    setEnabled(false); // fades the wake
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    if (GameObject* sparks = effectObject(_Particle)) sparks->setActive(false);
}

void BoatController::onTriggerEnter(Collider& other) {
    // Each of the ship's colliders reports its own entry: a pickup or a one-time volume is
    // remembered when taken (it goes at the end of the frame) and later reports are ignored.
    std::erase_if(taken_, [](const Ref<GameObject>& r) { return !r; });
    if (!other.enabled()) return;
    GameObject& volume = other.gameObject();
    if (std::find(taken_.begin(), taken_.end(), &volume) != taken_.end()) return;
    ShipHud* h = hud();

    if (isPlayer && volume.compareTag("Medal")) {
        CreateParticleOnCollisionCoin(volume.transform().position());
        taken_.push_back(&volume);
        engine().destroy(volume);
        log().info("in medal");
        if (h) h->medalTaken(static_cast<std::size_t>(starCount));
        play(Sounds::CHUNG);
        invoke("onflashstar", 0.6f);
        invoke("offstar", 0.75f);
    }

    if (volume.compareTag("Fuel")) {
        if (!isPlayer) return;
        CreateParticleOnCollisionFuel(volume.transform().position());
        taken_.push_back(&volume);
        engine().destroy(volume);
        if (h) h->fuelCanTaken();
        play(Sounds::COLLECTIBLE);
        invoke("onFuelFlashBar", 0.6f);
    }

    if (!isPlayer) return;
    for (const Volume& v : kVolumes) {
        if (volume.name() != v.name) continue;
        v.act(*this, volume);
        if (v.after == After::ColliderOff) {
            if (auto* box = volume.getComponent<BoxCollider>()) box->setEnabled(false);
        } else if (v.after == After::Destroyed) {
            taken_.push_back(&volume);
            engine().destroy(volume);
        }
        break;
    }
}

// Only the player's ship parks: a computer ship idling in the bay must not win the level.
void BoatController::onTriggerStay(Collider& other) {
    if (!isPlayer || other.gameObject().name() != "Front") return;
    ShipHud* h = hud();
    if (!h || h->levelDecided()) return;
    if (accel > -10.0f && accel < 10.0f) h->parked();
}

void BoatController::onTriggerExit(Collider& other) {
    if (isPlayer && other.gameObject().name() == "Front")
        if (ShipHud* h = hud()) h->leftBay();
}

// Delayed calls, started by name above.

void BoatController::resetDrag() {
    if (m_rigidbody) m_rigidbody->setDrag(2.0f);
}

void BoatController::showBlast() {
    if (GameObject* blast = effectObject(_crackers)) blast->setActive(true);
}

void BoatController::onflashstar() {
    if (ShipHud* h = hud()) h->medalFlash(static_cast<std::size_t>(starCount));
}

void BoatController::offstar() {
    ShipHud* h = hud();
    if (!h) return;
    h->medalKept(static_cast<std::size_t>(starCount));
    ++starCount;
}

void BoatController::onFuelFlashBar() {
    if (ShipHud* h = hud()) h->fuelCanArrived();
}

void BoatController::resumeTimeScale() {
    Time::setTimeScale(1.0f);
    if (TutorialHints* t = tutorial()) t->HideFaded("");
}

void BoatController::StopAnimation() {
    // The bridge's class-wide flag lives with the bridge; nothing to clear without one.
    if (BridgeEvents* bridge = BridgeEvents::live.get()) bridge->StopAnimation();
}

void BoatController::DelayExplosion() {
    // The plane's second explosion belongs to the plane; a level without one has no plane.
    if (PlaneCrashEvents* plane = PlaneCrashEvents::live.get()) plane->DelayExplosion();
}

void BoatController::displayUI() {
    // Only the tutorial reveals its controls.
    TutorialHints* t = tutorial();
    if (!t) return;
    t->revealControls();
    play(Sounds::Notification);
}

} // namespace hp
