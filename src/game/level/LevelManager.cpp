/*
 * Drives the level's storm and its plane. StormTideOn() and StormTideOff() start value tweens that
 * call back by method name on each step and pass the ocean's scale through setOceanScale(), while
 * setLightning() switches the sound and the effects of the views. awake() has to build both tween
 * descriptions before either is used. Objects or managers that are not there are skipped, so a
 * level can do without them.
 */
#include "game/level/LevelManager.h"

#include "platform/audio/AudioSource.h"
#include "game/camera/CamSwitchManager.h"
#include "game/core/SoundManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/water/OceanSurface.h"
#include "platform/water/PathMover.h"

namespace hp {
namespace {

// Both tweens use these limits, so the fall starts at the scale where a completed rise ends.
constexpr float kCalm = 1.0f;
constexpr float kStorm = 5.0f;
constexpr float kRampSeconds = 5.0f;

void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* go = o.get()) go->setActive(on);
}

// Each view's lightning effect is the first child of that view's object.
void setFirstChildActive(const Ref<GameObject>& view, bool on) {
    GameObject* go = view.get();
    // A view without children has no effect to switch and is left alone.
    if (!go || go->transform().childCount() == 0) return;
    go->transform().child(0)->gameObject().setActive(on);
}

} // namespace

const ClassInfo& LevelManager::staticClass() {
    static const ClassInfo info = ClassBuilder<LevelManager>("LevelManager")
                                      .field("OceanObject", &LevelManager::OceanObject)
                                      .field("lightSound", &LevelManager::lightSound)
                                      .field("Plane", &LevelManager::Plane)
                                      .field("aiBoat", &LevelManager::aiBoat)
                                      .method("StormTideOn", &LevelManager::StormTideOn)
                                      .method("StormTideOff", &LevelManager::StormTideOff)
                                      .method("TurnONLightningEffect", &LevelManager::TurnONLightningEffect)
                                      .method("OffLightningEffect", &LevelManager::OffLightningEffect)
                                      .method("PlaneTakeOff", &LevelManager::PlaneTakeOff)
                                      .method("BlastPlaneHere", &LevelManager::BlastPlaneHere)
                                      .method("ingameScoreDisplay", &LevelManager::ingameScoreDisplay)
                                      .method("DownTide", &LevelManager::DownTide);
    return info;
}

// The ship's volumes reach the manager from the moment the level is loaded.
void LevelManager::awake() {
    // Set in awake(), while `instance` follows only in start(), so events can arrive before
    // `instance` is set.
    LevelEvents::live = this;
    rising_ = {{"from", kCalm},
               {"to", kStorm},
               {"time", kRampSeconds},
               {"easetype", "linear"},
               {"onupdate", "ingameScoreDisplay"},
               {"onupdatetarget", &gameObject()}};
    falling_ = {{"from", kStorm},
                {"to", kCalm},
                {"time", kRampSeconds},
                {"easetype", "linear"},
                {"onupdate", "DownTide"}};
}

void LevelManager::start() {
    // Later than the camera switcher's own start, which finds the views.
    invoke("OffLightningEffect", 0.1f);
    instance = this;
}

void LevelManager::StormTideOn() {
    log().info("In Tide On Method");
    // The scale rises evenly from 1 to 5 in 5 seconds, 0.8 a second, so it stands at 2.6 after two
    // seconds. The tween runs on by itself; sound and lightning start right away.
    Tweens::valueTo(gameObject(), rising_);
    if (SoundManager* s = SoundManager::instance.get())
        if (AudioSource* src = s->OtherSoundSrc.get(); src && !s->otherVoiceClips.empty()) {
            src->setClip(s->otherVoiceClips[0]);
            src->play();
        }
    TurnONLightningEffect();
}

void LevelManager::StormTideOff() {
    Tweens::valueTo(gameObject(), falling_);
    setOceanScale(kCalm);
    OffLightningEffect();
}

void LevelManager::TurnONLightningEffect() {
    setLightning(true);
}
void LevelManager::OffLightningEffect() {
    setLightning(false);
}

void LevelManager::setLightning(bool on) {
    // Switched before the cameras are looked up, so the sound follows the storm even without a
    // camera switcher.
    setActive(lightSound, on);
    if (CamSwitchManager* cams = CamSwitchManager::instance.get()) {
        // All the views are switched, not just the one in use, so that changing the camera during
        // a storm shows the same weather.
        setFirstChildActive(cams->top_camera, on);
        setFirstChildActive(cams->cabin_camera, on);
        setFirstChildActive(cams->OrbitCamera, on);
        setFirstChildActive(cams->CabinCanvas, on);
    }
}

void LevelManager::PlaneTakeOff() {
    if (GameObject* p = Plane.get())
        if (auto* mover = p->getComponent<PathMover>()) mover->startWalking();
}

void LevelManager::BlastPlaneHere() {
    GameObject* p = Plane.get();
    if (!p) return;
    // The path has to let go first, or it would go on moving the plane against the physics body
    // added next. Not kinematic and with gravity on, the body then falls.
    if (auto* mover = p->getComponent<PathMover>()) mover->stop();
    auto& body = p->addComponent<Rigidbody>();
    body.setKinematic(false);
    body.setUseGravity(true);
}

// Despite its name this shows no score: it is the step callback of the rising tide, named in
// rising_, and receives the current ocean scale.
void LevelManager::ingameScoreDisplay(float newValue) {
    setOceanScale(newValue);
}
// The same step for the falling tide, named in falling_; renaming it means changing that entry and
// staticClass() too.
void LevelManager::DownTide(float newValue) {
    setOceanScale(newValue);
}

void LevelManager::setOceanScale(float value) {
    if (GameObject* o = OceanObject.get())
        if (auto* ocean = o->getComponent<OceanSurface>()) ocean->scale = value;
}

} // namespace hp
