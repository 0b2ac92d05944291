#include "game/hud/HelpManager.h"

#include <array>
#include <string_view>

#include "game/core/SoundManager.h"
#include "game/core/ViewSwitch.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Time.h"
#include "game/ship/InputAxisScrollbar.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteeringWheel.h"

namespace hp {
namespace {

constexpr std::string_view kDone = "TutorialComplete";
constexpr float kRemoveAfter = 1.0f;    // seconds: the radar comes on with the removal
constexpr float kSteerSlowAfter = 1.5f; // seconds: the player sees the wheel before time slows
constexpr float kParkingFadeAfter = 0.2f;

void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* go = o.get()) go->setActive(on);
}

void radar(bool on) {
    if (ViewSwitch* views = ViewSwitch::live.get()) views->showRadar(on);
}

void chime() {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(Sounds::Notification);
}

// The hints by name: what each shows after the chime. The throttle hint is given once only,
// chime included.
struct Hint {
    std::string_view name;
    bool (*skip)(const HelpManager&);
    void (*show)(HelpManager&);
};

const std::array kHints{
    Hint{"fuel", nullptr, [](HelpManager& h) { setActive(h.fuelHelp, true); }},
    Hint{"steer", nullptr,
         [](HelpManager& h) {
             h.invoke("delayTime", kSteerSlowAfter);
             setActive(h.TopDamageBar, true);
             setActive(h.Steer, true);
         }},
    Hint{"throttle", [](const HelpManager& h) { return h.isHornAlreadyPressed; },
         [](HelpManager& h) {
             if (GameObject* horn = h.Horn.get()) {
                 if (!horn->transform().children().empty())
                     horn->transform().children().front()->gameObject().setActive(false);
                 if (auto* image = horn->getComponent<Image>()) image->setEnabled(false);
             }
             setActive(h.Throttle, true);
             h.isHornAlreadyPressed = true;
         }},
    Hint{"camera", nullptr,
         [](HelpManager& h) {
             Time::setTimeScale(HelpManager::kSlowMotion);
             setActive(h.starBlankTray, false);
             setActive(h.Camera, true);
         }},
    // The radar hint leaves the lever showing: hidden, a ship at neutral could never reach the
    // volume that brings it back, and would sit there until the fuel ran out.
    Hint{"radar", nullptr,
         [](HelpManager& h) {
             setActive(h.MinMap, true);
             radar(true);
         }},
    Hint{"horn", nullptr,
         [](HelpManager& h) {
             setActive(h.hornHelp, true);
             setActive(h.Horn, true);
         }},
    Hint{"parking", nullptr,
         [](HelpManager& h) {
             Time::setTimeScale(HelpManager::kSlowMotion);
             setActive(h.ParkingHelp, true);
             h.invoke("fadeOut", kParkingFadeAfter);
         }},
    Hint{"stop", nullptr,
         [](HelpManager& h) {
             h.isStop = true;
             Time::setTimeScale(HelpManager::kSlowMotion);
             setActive(h.Break, true);
         }},
    Hint{"star", nullptr,
         [](HelpManager& h) {
             radar(false);
             setActive(h.TopDamageBar, true);
             setActive(h.collectStarText, true);
             setActive(h.starBlankTray, true);
         }},
};

} // namespace

const ClassInfo& HelpManager::staticClass() {
    static const ClassInfo info = ClassBuilder<HelpManager>("HelpManager")
                                      .field("faded", &HelpManager::faded)
                                      .field("TopDamageBar", &HelpManager::TopDamageBar)
                                      .field("Throttle", &HelpManager::Throttle)
                                      .field("Break", &HelpManager::Break)
                                      .field("Steer", &HelpManager::Steer)
                                      .field("Camera", &HelpManager::Camera)
                                      .field("Horn", &HelpManager::Horn)
                                      .field("MinMap", &HelpManager::MinMap)
                                      .field("ParkingHelp", &HelpManager::ParkingHelp)
                                      .field("PauseBtn", &HelpManager::PauseBtn)
                                      .field("fuelHelp", &HelpManager::fuelHelp)
                                      .field("PauseHelp", &HelpManager::PauseHelp)
                                      .field("isTutorial", &HelpManager::isTutorial)
                                      .field("collectStarText", &HelpManager::collectStarText)
                                      .field("starBlankTray", &HelpManager::starBlankTray)
                                      .field("hornHelp", &HelpManager::hornHelp)
                                      .field("introCam", &HelpManager::introCam)
                                      .field("DamageHelp", &HelpManager::DamageHelp)
                                      .field("destinationHelp", &HelpManager::destinationHelp)
                                      .field("helpColliders", &HelpManager::helpColliders)
                                      .method("showTutorial", &HelpManager::showTutorial)
                                      .method("HideFaded", &HelpManager::HideFaded)
                                      .method("HideFadedForSteering", &HelpManager::HideFadedForSteering)
                                      .method("fadeOut", &HelpManager::fadeOut)
                                      .method("delayTime", &HelpManager::delayTime)
                                      .method("delay", &HelpManager::delay);
    return info;
}

void HelpManager::awake() {
    instance = this;
    TutorialHints::live = this;
    // Everything the tutorial shows one by one; it all comes back at once when it is done.
    const std::array controls{&starBlankTray, &Camera, &Throttle, &Steer, &Break, &PauseBtn, &TopDamageBar, &Horn};
    if (GameStore::hasKey(kDone) && GameStore::getInt(kDone) == 1) {
        setActive(introCam, false);
        invoke("delay", kRemoveAfter);
        for (const Ref<GameObject>* o : controls) setActive(*o, true);
        setActive(helpColliders, false);
        return;
    }
    for (const Ref<GameObject>* o : controls) setActive(*o, false);
    if (!GameStore::hasKey(kDone)) {
        setActive(TopDamageBar, true); // a first run shows the gauges from the start
        GameStore::setInt(kDone, 0);
    }
    wireControls();
}

// Which controls dismiss which hint is ours to wire: pushing the lever ends the throttle hint,
// turning the wheel is the HUD's "steer" button and the steering dismissal. The wheel answers the
// steering hint only: a player steers all the way, and the camera and stop hints wait for their
// own buttons.
void HelpManager::wireControls() {
    Ref<HelpManager> self(this);
    if (GameObject* lever = Throttle.get())
        if (auto* slider = lever->getComponent<Slider>())
            slider->onValueChanged().addListener([self](float) {
                if (HelpManager* h = self.get()) h->HideFaded("throttle");
            });
    IngameUiManager* hud = IngameUiManager::instance.get();
    GameObject* wheel = hud ? hud->SteeringWheel.get() : nullptr;
    if (auto* w = wheel ? wheel->getComponent<SteeringWheel>() : nullptr)
        w->onTurn().addListener([self](float) {
            HelpManager* h = self.get();
            if (!h || !h->steeringAsked()) return;
            h->HideFadedForSteering();
            if (IngameUiManager* ui = IngameUiManager::instance.get()) ui->OnButtonClick("steer");
        });
}

void HelpManager::showTutorial(std::string name) {
    for (const Hint& hint : kHints) {
        if (hint.name != name) continue;
        if (hint.skip && hint.skip(*this)) return;
        chime();
        hint.show(*this);
        overlay(true);
        shown_ = hint.name;
        return;
    }
}

void HelpManager::HideFaded(std::string name) {
    // Until the stop hint, every dismissal also lets the ship go on the lever's position.
    if (!isStop)
        if (GameObject* lever = Throttle.get())
            if (auto* input = lever->getComponent<InputAxisScrollbar>()) input->HandleInput(1.0f);
    bool* once = name == "throttle" ? &isthrottleAlreadyPressed : name == "stop" ? &isStopAlreadyPressed : nullptr;
    if (!once && !name.empty()) return;
    if (once) {
        if (*once) return;
        *once = true;
    }
    Time::setTimeScale(1.0f);
    overlay(false);
}

void HelpManager::HideFadedForSteering() {
    if (onlyOnce) return;
    Time::setTimeScale(1.0f);
    overlay(false);
    onlyOnce = true;
}

void HelpManager::fadeOut() {
    overlay(false);
    Time::setTimeScale(1.0f);
}

// A player who steered at once has answered the hint: slowing down now would wait for nothing.
void HelpManager::delayTime() {
    if (steeringAsked()) Time::setTimeScale(kSlowMotion);
}

void HelpManager::delay() {
    radar(true);
    engine().destroy(gameObject());
}

void HelpManager::showDestinationHelp() {
    overlay(true);
    setActive(destinationHelp, true);
}

void HelpManager::showThrottle() { setActive(Throttle, true); }

void HelpManager::revealControls() {
    overlay(true);
    for (const Ref<GameObject>* o : {&starBlankTray, &Camera}) setActive(*o, true);
    if (GameObject* go = PauseBtn.get()) go->setActive(true);
    if (GameObject* horn = Horn.get())
        if (auto* image = horn->getComponent<Image>()) image->setEnabled(true);
    for (const Ref<GameObject>* o : {&PauseHelp, &DamageHelp}) setActive(*o, true);
    radar(true);
}

void HelpManager::overlay(bool on) {
    if (Image* image = faded.get()) image->setEnabled(on);
}

bool HelpManager::overlayOn() const {
    const Image* image = faded.get();
    return image && image->enabled();
}

bool HelpManager::steeringAsked() const { return shown_ == "steer" && overlayOn(); }

} // namespace hp
