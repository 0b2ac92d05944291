// What a ship touches: hull strikes by the other object's tag, medal and fuel pickups, the
// level's event volumes by name, and the parking check that wins the level.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/core/Sounds.h"
#include "game/hud/HelpManager.h"
#include "game/hud/HudLinks.h"
#include "game/hud/IngameUiManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "game/ship/BoatController.h"
#include "game/ship/InputAxisScrollbar.h"
#include "game/ship/SceneLinks.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/anim/Animator.h"
#include "platform/water/Buoyancy.h"

namespace hp {
namespace {

IngameUiManager* hud() { return IngameUiManager::instance.get(); }

void play(Sounds sound) {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(sound);
}

void damage(float amount) {
    if (IngameUiManager* h = hud()) callMethod(*h, "damageControl", MethodArg::of(amount));
}

void showTutorial(Engine& engine, std::string_view hint) {
    callOnManager(engine, "HelpManager", "showTutorial", MethodArg::of(hint));
}

void levelManager(Engine& engine, std::string_view method) { callOnManager(engine, "LevelManager", method); }

void tintParking(glm::vec4 colour) {
    IngameUiManager* h = hud();
    GameObject* marker = h ? h->parking.get() : nullptr;
    if (MeshRenderer* r = marker ? marker->getComponent<MeshRenderer>() : nullptr)
        r->material().setColor("_TintColor", colour);
}

// Throttle back to neutral: the lever's handler first (it clears the hold and the axis), then
// both sliders without a second notification.
void resetThrottle() {
    IngameUiManager* h = hud();
    if (!h) return;
    if (Slider* main = h->MainViewScroll.get()) {
        if (auto* lever = main->gameObject().getComponent<InputAxisScrollbar>()) lever->HandleInput(0.5f);
        main->setValue(0.5f);
    }
    if (Slider* cabin = h->CabinViewScroll.get()) cabin->setValue(0.5f);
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
    Volume{"TideOn", [](BoatController& b, GameObject&) { levelManager(b.engine(), "StormTideOn"); }, After::ColliderOff},
    Volume{"TideOff", [](BoatController& b, GameObject&) { levelManager(b.engine(), "StormTideOff"); }, After::ColliderOff},
    Volume{"RainOff", [](BoatController& b, GameObject&) { levelManager(b.engine(), "OffLightningEffect"); },
           After::ColliderOff},
    Volume{"RainON", [](BoatController& b, GameObject&) { levelManager(b.engine(), "TurnONLightningEffect"); },
           After::ColliderOff},
    Volume{"PlaneTakeOff", [](BoatController& b, GameObject&) { levelManager(b.engine(), "PlaneTakeOff"); },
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
               if (IngameUiManager* h = hud())
                   h->startSequence("playCaptainsArrivalVoice", MethodArg::of(HudLinks::level() - 1));
           },
           After::Destroyed},
    Volume{"StartAnimation",
           [](BoatController& b, GameObject&) {
               callOnManager(b.engine(), "BridgeAnimation", "StartAnimation");
               b.invoke("StopAnimation", 5.0f);
           },
           After::Stays},
    Volume{"CameraHelp", [](BoatController& b, GameObject&) { showTutorial(b.engine(), "camera"); }, After::Destroyed},
    Volume{"SteerHelp",
           [](BoatController& b, GameObject&) {
               if (IngameUiManager* h = hud()) h->camCount = 0;
               if (HudLinks::switchCamera) HudLinks::switchCamera();
               showTutorial(b.engine(), "steer");
           },
           After::Destroyed},
    Volume{"RadarHelp",
           [](BoatController& b, GameObject&) {
               showTutorial(b.engine(), "radar");
               b.invoke("resumeTimeScale", 3.0f);
           },
           After::Destroyed},
    Volume{"StarHelp", [](BoatController& b, GameObject&) { showTutorial(b.engine(), "star"); }, After::Destroyed},
    Volume{"FuelHelp",
           [](BoatController& b, GameObject&) {
               showTutorial(b.engine(), "fuel");
               b.invoke("resumeTimeScale", 5.0f);
           },
           After::Destroyed},
    Volume{"EyesBlink",
           [](BoatController&, GameObject&) {
               if (IngameUiManager* h = hud()) callMethod(*h, "screenEyesBlinkEffect");
           },
           After::Destroyed},
    Volume{"ParkHelp",
           [](BoatController& b, GameObject&) {
               showTutorial(b.engine(), "parking");
               GameStore::setInt("TutorialComplete", 1);
           },
           After::Destroyed},
    Volume{"DestinationHelp",
           [](BoatController&, GameObject&) {
               HelpManager* help = HelpManager::instance.get();
               if (Image* fade = help ? help->faded.get() : nullptr) fade->setEnabled(true);
               play(Sounds::Notification);
               IngameUiManager* h = hud();
               if (GameObject* arrow = h ? h->arrow.get() : nullptr)
                   if (auto* r = arrow->getComponent<MeshRenderer>()) r->setEnabled(true);
               if (GameObject* hint = help ? help->destinationHelp.get() : nullptr) hint->setActive(true);
           },
           After::Stays},
    Volume{"BreakHelp",
           [](BoatController& b, GameObject&) {
               GameObject* boat = LevelLinks::aiBoat ? LevelLinks::aiBoat() : nullptr;
               if (auto* ai = boat ? boat->getComponentInChildren<BoatController>() : nullptr) ai->setEnabled(true);
               showTutorial(b.engine(), "stop");
           },
           After::Destroyed},
    Volume{"BoatOn",
           [](BoatController&, GameObject&) {
               IngameUiManager* h = hud();
               if (GameObject* boat = h ? h->SpeedBoat.get() : nullptr) boat->setActive(true);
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
    IngameUiManager* h = hud();

    if (isPlayer && volume.compareTag("Medal")) {
        CreateParticleOnCollisionCoin(volume.transform().position());
        if (h) h->coins += 100;
        taken_.push_back(&volume);
        engine().destroy(volume);
        log().info("in medal");
        if (Image* star = h ? h->star.get() : nullptr) {
            star->setEnabled(true);
            GameObject& s = star->gameObject();
            s.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            Tweens::scaleTo(s, {{"x", 3.0f}, {"y", 3.0f}, {"islocal", true}, {"delay", 0.0f}, {"time", 0.5f},
                                {"easetype", "spring"}});
            Tweens::scaleTo(s, {{"x", 0.1f}, {"y", 0.1f}, {"islocal", true}, {"delay", 0.5f}, {"time", 0.5f},
                                {"easetype", "spring"}});
            const auto slot = static_cast<std::size_t>(starCount);
            if (GameObject* tray = slot < h->starTray.size() ? h->starTray[slot].get() : nullptr) {
                const glm::vec3 to = tray->transform().localPosition();
                Tweens::moveTo(s, {{"x", to.x}, {"y", to.y}, {"islocal", true}, {"time", 0.5f}, {"delay", 0.4f}});
            }
        }
        play(Sounds::CHUNG);
        invoke("onflashstar", 0.6f);
        invoke("offstar", 0.75f);
    }

    if (volume.compareTag("Fuel")) {
        if (!isPlayer) return;
        CreateParticleOnCollisionFuel(volume.transform().position());
        taken_.push_back(&volume);
        engine().destroy(volume);
        if (Image* icon = h ? h->fuelObj.get() : nullptr) {
            icon->setEnabled(true);
            icon->gameObject().transform().setLocalPosition({398.0f, 306.5f, 0.0f});
        }
        play(Sounds::COLLECTIBLE);
        if (Image* icon = h ? h->fuelObj.get() : nullptr)
            if (auto* anim = icon->gameObject().getComponent<Animator>()) {
                anim->setEnabled(false); // each can flies its icon again, not only the first
                anim->setEnabled(true);
            }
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
    IngameUiManager* h = hud();
    if (!h || h->isGameOver) return;
    if (accel > -10.0f && accel < 10.0f) {
        tintParking({0.0f, 1.0f, 0.0f, 0.3f});
        h->startSequence("showLevelCompleteScreen");
        h->isGameOver = true;
    }
}

void BoatController::onTriggerExit(Collider& other) {
    if (isPlayer && other.gameObject().name() == "Front") tintParking({0.0f, 1.0f, 1.0f, 0.3f});
}

// Delayed calls, started by name above.

void BoatController::resetDrag() {
    if (m_rigidbody) m_rigidbody->setDrag(2.0f);
}

void BoatController::showBlast() {
    if (GameObject* blast = effectObject(_crackers)) blast->setActive(true);
}

void BoatController::onflashstar() {
    IngameUiManager* h = hud();
    if (!h) return;
    if (Image* star = h->star.get()) star->setEnabled(false);
    const auto slot = static_cast<std::size_t>(starCount);
    if (slot < h->starflash.size())
        if (Image* flash = h->starflash[slot].get()) flash->setEnabled(true);
}

void BoatController::offstar() {
    IngameUiManager* h = hud();
    if (!h) return;
    const auto slot = static_cast<std::size_t>(starCount);
    if (slot < h->starflash.size())
        if (Image* flash = h->starflash[slot].get()) flash->setEnabled(false);
    if (slot < h->starObj.size())
        if (GameObject* filled = h->starObj[slot].get()) filled->setActive(true);
    ++starCount;
}

void BoatController::onFuelFlashBar() {
    IngameUiManager* h = hud();
    if (!h) return;
    if (Image* icon = h->fuelObj.get()) icon->setEnabled(false);
    callMethod(*h, "Refueling");
}

void BoatController::resumeTimeScale() {
    Time::setTimeScale(1.0f);
    callOnManager(engine(), "HelpManager", "HideFaded", MethodArg::of(std::string_view{}));
}

void BoatController::StopAnimation() {
    // The bridge's class-wide flag lives with the bridge; nothing to clear without one.
    callOnManager(engine(), "BridgeAnimation", "StopAnimation");
}

void BoatController::DelayExplosion() {
    // The plane's second explosion belongs to the plane crash manager; a level without one has no plane.
    callOnManager(engine(), "PlaneCrashManager", "DelayExplosion");
}

void BoatController::displayUI() {
    // Only the tutorial reveals its controls.
    if (!findComponentOfClass(engine(), "HelpManager")) return;
    if (revealControls) revealControls();
    play(Sounds::Notification);
}

} // namespace hp
