/*
 * Plays the last completed run again on a copy of the ship. While not watching, update() only
 * decides whether the watch button shows; watch() puts the panel, ship and controls away and saves
 * what it changed, update() then advances t_, and lateUpdate() places copy and camera from it.
 * scrub() just moves t_. back() undoes watch() from hidden_, controls_ and views_, and runs on
 * request, at the end of the run or when the run is gone.
 */
#include "game/level/BestRunReplay.h"

#include <cstdio>

#include "game/camera/CamSwitchManager.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/levelCompleteScript.h"
#include "game/level/BestRun.h"
#include "platform/app/FollowObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hp {

namespace {
const RunLog* lastRun() {
    const BestRunKeeper* keeper = BestRunKeeper::current();
    const RunLog* run = keeper ? keeper->lastRun() : nullptr;
    // A run without poses counts as none, which is what lets length() read the last pose
    // unchecked.
    return run && !run->poses.empty() ? run : nullptr;
}

// The last pose's time, which can lie after the parking time, since poses are recorded until the
// panel shows.
float length(const RunLog& run) { return run.poses.back().t; }

// The panel's buttons pop in at the end of its count-up: the replay is offered with them.
bool panelButtonsIn() {
    const levelCompleteScript* panel = levelCompleteScript::instance.get();
    if (!panel || !panel->gameObject().activeInHierarchy()) return false;
    const GameObject* home = panel->levelCompleteBtn.empty() ? nullptr : panel->levelCompleteBtn[0].get();
    // The first button's scale stands for the whole row; above 0.8 it counts as in.
    return home && home->transform().localScale().x > 0.8f;
}

GameObject* view(const Ref<GameObject>& o) { return o.get(); }
} // namespace

const ClassInfo& BestRunReplay::staticClass() {
    static const ClassInfo info = ClassBuilder<BestRunReplay>("BestRunReplay")
                                      .field("watchButton", &BestRunReplay::watchButton)
                                      .field("player", &BestRunReplay::player)
                                      .field("scrubber", &BestRunReplay::scrubber)
                                      .field("clock", &BestRunReplay::clock)
                                      .method("watch", &BestRunReplay::watch)
                                      .method("scrub", &BestRunReplay::scrub)
                                      .method("back", &BestRunReplay::back);
    return info;
}

void BestRunReplay::update() {
    if (!watching_) {
        // The buttons' pop overshoots and swings about their size: once in, they stay in.
        offered_ = offered_ || panelButtonsIn();
        const levelCompleteScript* panel = levelCompleteScript::instance.get();
        const bool open = panel && panel->gameObject().activeInHierarchy();
        // Set on each update, so the button also goes away when the panel closes.
        if (GameObject* b = watchButton.get()) b->setActive(lastRun() && offered_ && open);
        return;
    }
    const RunLog* run = lastRun();
    if (!run) return back();
    // Unscaled time keeps the replay moving even when the game's time is slowed or stopped.
    t_ += Time::unscaledDeltaTime();
    if (t_ >= length(*run)) return back();
    // Set without notifying, so that the bar's own progress is not taken for the player dragging
    // it. 30 s into a run of 120 s puts it at 0.25.
    if (Slider* s = scrubber.get()) s->setValueWithoutNotify(t_ / length(*run));
}

void BestRunReplay::lateUpdate() {
    // Done after update(), so the pose shown belongs to the t_ of this same frame.
    if (watching_) showPose();
}

void BestRunReplay::showPose() {
    const RunLog* run = lastRun();
    GameObject* copy = copy_.get();
    if (!run || !copy) return;
    const RunPose p = run->poseAt(t_);
    copy->transform().setPosition(p.position);
    copy->transform().setRotation(p.rotation);
    // The top camera looks straight down on the copy from its own height, bow up the screen.
    if (CamSwitchManager* cams = CamSwitchManager::instance.get())
        if (GameObject* top = cams->top_camera.get()) {
            const auto* follow = top->getComponent<FollowObject>();
            // The camera keeps its usual distance but goes straight overhead: an offset of (0, 30,
            // 40) gives a height of 50.
            const float height = follow ? glm::length(follow->offset) : 50.0f;
            top->transform().setPosition(p.position + glm::vec3(0.0f, height, 0.0f));
            // The ship's forward direction serves as up, because the world's up axis is parallel
            // to a view straight down and would leave the camera's roll undefined.
            top->transform().lookAt(p.position, p.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
        }
    if (Text* c = clock.get()) {
        char b[32];
        // Minutes, then seconds padded to four characters: 75.3 shows as 1:15.3 and 5.2 as 0:05.2.
        std::snprintf(b, sizeof b, "%d:%04.1f", static_cast<int>(t_) / 60, t_ - 60.0f * (static_cast<int>(t_) / 60));
        c->setText(b);
    }
}

void BestRunReplay::watch() {
    const RunLog* run = lastRun();
    IngameUiManager* hud = IngameUiManager::instance.get();
    GameObject* ship = hud ? hud->playerObj.get() : nullptr;
    // Starting twice would record the already hidden state as the one to return to, so a second
    // call does nothing.
    if (watching_ || !run || !ship) return;
    watching_ = true;
    t_ = 0.0f;
    if (GameObject* panel = hud->levelCompleteScreen.get()) panel->setActive(false);
    if (GameObject* b = watchButton.get()) b->setActive(false);
    if (GameObject* p = player.get()) p->setActive(true);
    // The ship stays where it parked, out of sight; a copy sails the run.
    copy_ = &BestRunKeeper::copyLooks(engine(), *ship, "ReplayShip", 1.0f);
    // The copy has to exist before this point: copyLooks() takes only enabled renderers, and the
    // loop below turns the ship's off.
    hidden_.clear();
    std::vector<Transform*> open{&ship->transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        // Only renderers that were on are remembered, so back() does not switch on one that was
        // off before.
        if (auto* r = t->gameObject().getComponent<MeshRenderer>(); r && r->enabled()) {
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
        for (Transform* c : t->children()) open.push_back(c);
    }
    // A replay is watched, not steered: the wheel, lever, buttons and live readouts go.
    controls_.clear();
    for (const char* name : {"WheelPanel", "MainViewScroll", "Buttons", "Readouts"}) {
        Transform* t = hud->transform().find(name);
        // Likewise, a control already hidden stays out of the list and stays hidden afterwards.
        if (t && t->gameObject().activeSelf()) {
            t->gameObject().setActive(false);
            controls_.emplace_back(&t->gameObject());
        }
    }
    if (CamSwitchManager* cams = CamSwitchManager::instance.get()) {
        // The order orbit, cabin, top is shared with views_ and with the same array in back();
        // index 2 has to be the top camera.
        const Ref<GameObject>* rigs[3] = {&cams->OrbitCamera, &cams->cabin_camera, &cams->top_camera};
        for (int i = 0; i < 3; ++i) {
            GameObject* rig = rigs[i]->get();
            views_[i] = rig && rig->activeSelf();
            if (rig) rig->setActive(i == 2);
        }
        // showPose() places the top camera itself, so its follower has to be off or the two would
        // both move it.
        if (GameObject* top = view(cams->top_camera))
            if (auto* follow = top->getComponent<FollowObject>()) follow->setEnabled(false);
    }
    if (Slider* s = scrubber.get()) s->setValueWithoutNotify(0.0f);
    // Places the copy at once, as it was created without the ship's position.
    showPose();
}

void BestRunReplay::scrub(float fraction) {
    // A fraction of 0.25 in a run of 120 s gives 30 s. Dragging to the very end gives the full
    // length, so the next update() returns to the panel.
    if (const RunLog* run = lastRun(); run && watching_) t_ = std::clamp(fraction, 0.0f, 1.0f) * length(*run);
}

void BestRunReplay::back() {
    // Without a watch() before it there is no saved state, and restoring views_ would turn the
    // cameras off.
    if (!watching_) return;
    watching_ = false;
    if (GameObject* copy = copy_.get()) engine().destroy(*copy);
    copy_ = nullptr;
    for (const Ref<MeshRenderer>& r : hidden_)
        if (MeshRenderer* m = r.get()) m->setEnabled(true);
    hidden_.clear();
    for (const Ref<GameObject>& c : controls_)
        if (GameObject* o = c.get()) o->setActive(true);
    controls_.clear();
    if (CamSwitchManager* cams = CamSwitchManager::instance.get()) {
        const Ref<GameObject>* rigs[3] = {&cams->OrbitCamera, &cams->cabin_camera, &cams->top_camera};
        for (int i = 0; i < 3; ++i)
            if (GameObject* rig = rigs[i]->get()) rig->setActive(views_[i]);
        if (GameObject* top = view(cams->top_camera))
            if (auto* follow = top->getComponent<FollowObject>()) follow->setEnabled(true);
    }
    if (GameObject* p = player.get()) p->setActive(false);
    // offered_ is still true, so update() shows the watch button again with the panel and the run
    // can be watched once more.
    if (IngameUiManager* hud = IngameUiManager::instance.get())
        if (GameObject* panel = hud->levelCompleteScreen.get()) panel->setActive(true);
}

} // namespace hp
