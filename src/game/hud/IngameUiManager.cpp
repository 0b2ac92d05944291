/*
 * Carries a level from the spawning of the ship to the result screens. The awake step publishes
 * this hub, places the chosen ship and starts the opening fade; start begins the captain's speech
 * and the sea sound; update then watches for the pause panel and steps the gauges until
 * isGameOver. Buttons arrive as names and are matched against a table of handlers that change the
 * time scale, the tutorial overlay, the sound or the scene. Fades are tweens that call back into
 * fadeIn or fadeOut, and the two ending sequences wait before they bring up their screen.
 */
#include "game/hud/IngameUiManager.h"

#include <array>
#include <string_view>

#include "platform/anim/Animator.h"
#include "game/core/ChosenLevel.h"
#include "game/core/GameEnums.h"
#include "game/core/SoundManager.h"
#include "game/core/TutorialHints.h"
#include "game/core/ViewSwitch.h"
#include "game/hud/HudSounds.h"
#include "platform/input/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "game/ship/BoatController.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/water/Buoyancy.h"

namespace hp {
namespace {

bool musicOn() { return HudSounds::musicOn(); }

SoundManager* sound() { return SoundManager::instance.get(); }

void setSeaVolume(float v) { HudSounds::seaVolume(v); }

void interstitial() { HudSounds::interstitial(); }

void hideTutorial(std::string_view what) {
    if (TutorialHints* t = TutorialHints::live.get()) t->HideFaded(std::string(what));
}

} // namespace

// The fades pass "fadeIn" and "fadeOut" to the tweens as strings, so renaming either method means
// changing those strings along with its entry here.
const ClassInfo& IngameUiManager::staticClass() {
    using U = IngameUiManager;
    static const ClassInfo info = ClassBuilder<U>("IngameUiManager")
                                      .field("fuelBar", &U::fuelBar)
                                      .field("damageBar", &U::damageBar)
                                      .field("DamageIcon", &U::DamageIcon)
                                      .field("tempTime", &U::tempTime)
                                      .field("remainingTime", &U::remainingTime)
                                      .field("levelCompleteScreen", &U::levelCompleteScreen)
                                      .field("levelFailedScreen", &U::levelFailedScreen)
                                      .field("captainsSpeechText", &U::captainsSpeechText)
                                      .field("SpeechBackGround", &U::SpeechBackGround)
                                      .field("camCount", &U::camCount)
                                      .field("isGameOver", &U::isGameOver)
                                      .field("UI_To_Hide", &U::UI_To_Hide)
                                      .field("star", &U::star)
                                      .field("SteeringWheel", &U::SteeringWheel)
                                      .field("MainViewScroll", &U::MainViewScroll)
                                      .field("CabinViewScroll", &U::CabinViewScroll)
                                      .field("PopUpAnimator", &U::PopUpAnimator)
                                      .field("starflash", &U::starflash)
                                      .field("coins", &U::coins)
                                      .field("bonus_coins", &U::bonus_coins)
                                      .field("total_coins", &U::total_coins)
                                      .field("starTray", &U::starTray)
                                      .field("starObj", &U::starObj)
                                      .field("blackBG", &U::blackBG)
                                      .field("fuelObj", &U::fuelObj)
                                      .field("isFuelOver", &U::isFuelOver)
                                      .field("SpeedBoat", &U::SpeedBoat)
                                      .field("newValue", &U::newValue)
                                      .field("captainVoiceTiming", &U::captainVoiceTiming)
                                      .field("levelFailText", &U::levelFailText)
                                      .field("targetFrameRate", &U::targetFrameRate)
                                      .method("SwitchCamCount", &U::SwitchCamCount)
                                      .method("startGame", &U::startGame)
                                      .method("OnButtonClick", &U::OnButtonClick)
                                      .method("OnPause", &U::OnPause)
                                      .method("screenEyesBlinkEffect", &U::screenEyesBlinkEffect)
                                      .method("fadeIn", &U::fadeIn)
                                      .method("fadeOut", &U::fadeOut)
                                      .method("playCaptainsVoice", &U::playCaptainsVoice)
                                      .method("playCaptainsArrivalVoice", &U::playCaptainsArrivalVoice)
                                      .method("showLevelCompleteScreen", &U::showLevelCompleteScreen)
                                      .method("showLevelFailedScreen", &U::showLevelFailedScreen)
                                      .method("fuelBarValue", &U::fuelBarValue)
                                      .method("Refueling", &U::Refueling)
                                      .method("RefuellingDelay", &U::RefuellingDelay)
                                      .method("pauseAndResumeFuelBar", &U::pauseAndResumeFuelBar)
                                      .method("damageControl", &U::damageControl)
                                      .method("Delay", &U::Delay);
    return info;
}

// Searched for on each call rather than cached. The result is null before awake has spawned the
// ship, or when no ship could be spawned, so callers test it.
BoatController* IngameUiManager::ship() const {
    return playerObj ? playerObj->getComponentInChildren<BoatController>() : nullptr;
}

void IngameUiManager::awake() {
    // Both references are set before the ship is instantiated below, so they already point here
    // when it is created.
    instance = this;
    ShipHud::live = this;
    if (SpeechBackGround) SpeechBackGround->setActive(false);
    // The scene is still being activated: objects listed after this one are not active yet.
    DamagePanel = engine().findAny("Damage_Fuel_Star");
    playerPos = engine().findAny("PlayerPos");

    const int firstRun = GameStore::getInt(GameEnums::FirstRun);
    log().info("first run={}", firstRun);
    // Unless the stored value is 1 the gauges start hidden; in the tutorial the horn button brings
    // them up.
    if (DamagePanel) DamagePanel->setActive(firstRun == 1);

    const int truck = GameStore::getInt("TruckID");
    // The stored number counts from zero while the object names count from one: 2 gives "Player3".
    // With nothing stored the first ship is used.
    const std::string name = GameStore::hasKey("TruckID") ? "Player" + std::to_string(truck + 1) : "Player1";
    log().info("truckid={}", truck);
    auto* loader = engine().subsystem<SceneLoader>();
    // Without a scene loader or a "PlayerPos" object no ship is spawned and playerObj stays empty,
    // which is why the steps below test for it.
    if (loader && playerPos) {
        const Transform& at = playerPos->transform();
        playerObj = loader->instantiate(name, at.position(), at.rotation());
    }
    // The ship starts with its controller and buoyancy on and its blast effect off; a hull failure
    // later reverses all three.
    if (BoatController* boat = ship()) {
        boat->setEnabled(true);
        if (boat->blastEffect) boat->blastEffect->setActive(false);
    }
    if (playerObj)
        if (auto* floats = playerObj->getComponentInChildren<Buoyancy>()) floats->setEnabled(true);

    // The cover goes from opaque black to clear, opening the level.
    fadeTween(1.0f, 0.0f, "fadeOut");
}

void IngameUiManager::start() {
    if (compareTag("smallAi"))
        if (BoatController* boat = ship()) boat->retry = false;
    Time::setVSyncCount(0);
    tempTime = Time::time();
    newValue = 1.0f;
    parking = engine().find("ParkHere");
    setFuelFlash(false);
    startGame();
    // The sound manager outlives the level: a pause left through Home or Retry took the sea's
    // volume with it, so each level sets it back before the sea starts.
    if (musicOn() && sound() && sound()->SeaSound) {
        setSeaVolume(1.0f);
        sound()->SeaSound->play();
    }
}

void IngameUiManager::update() {
    PausePopup = engine().find("PausePanel");
    // The panel's first child is the part that opens and closes, so its own active flag tells
    // whether the pause menu is up.
    Transform* popup = PausePopup && PausePopup->transform().childCount() > 0 ? PausePopup->transform().child(0) : nullptr;
    if (Input::getKeyDown(Key::Escape) && popup && popup->gameObject().activeSelf()) {
        log().info("inside pause");
        // Escape takes the same route as the "pNEXT" button, which restores the time scale and
        // dismisses the overlay. That handler does not close the popup, so the next line has to.
        instance->OnButtonClick("pNEXT");
        popup->gameObject().setActive(false);
    }
    // Checked each frame, so a rate set elsewhere, or a new value in the field, is corrected on
    // the next update.
    if (Time::targetFrameRate() != targetFrameRate) Time::setTargetFrameRate(targetFrameRate);
    // Placed after the pause and frame rate steps, which keep working once the level is decided;
    // only the gauges stop.
    if (isGameOver) return;
    gaugeStep();
}

void IngameUiManager::startGame() {
    arrow = engine().find("arrow");
    // Speeches are indexed from zero and levels from one, so level 1 asks for speech 0.
    startSequence(playCaptainsVoice(ChosenLevel::number - 1));
}

void IngameUiManager::SwitchCamCount() {
    // Testing for 3 or more, rather than exactly 3, also brings a larger value set through
    // chooseView back to 0.
    camCount = camCount >= 3 ? 0 : camCount + 1;
    switchView();
}

void IngameUiManager::switchView() {
    if (ViewSwitch* views = ViewSwitch::live.get()) views->SwitchCamera();
}

void IngameUiManager::OnButtonClick(std::string name) {
    using Handler = void (*)(IngameUiManager&);
    struct Entry {
        std::string_view name;
        Handler run;
    };
    // The handlers capture nothing, so they convert to plain function pointers and the table can
    // be constexpr; the hub is passed in instead. Keep the 7 equal to the number of rows: a spare
    // entry would have an empty name and a null handler, which a click named "" would match and
    // call.
    static constexpr std::array<Entry, 7> kButtons{{
        {"steer", [](IngameUiManager&) { hideTutorial(""); }},
        {"pRETRY",
         [](IngameUiManager& u) {
             // Undoes the 0.01 that OnPause set before the scene is reloaded.
             Time::setTimeScale(1.0f);
             interstitial();
             u.engine().scenes().reload();
         }},
        {"pNEXT",
         [](IngameUiManager&) {
             // OnPause silences the sea whatever the music setting, but it comes back only when
             // music is on.
             if (musicOn()) setSeaVolume(1.0f);
             Time::setTimeScale(1.0f);
             hideTutorial("");
         }},
        {"pHOME",
         [](IngameUiManager& u) {
             Time::setTimeScale(1.0f);
             interstitial();
             u.engine().scenes().load("Menu");
             if (BoatController* boat = u.ship()) boat->retry = true;
             // The sound manager outlives the level, so the captain would talk on into the menu if
             // his voice were not stopped here.
             if (SoundManager* s = sound()) {
                 if (s->BgSound) s->BgSound->setVolume(0.35f);
                 if (s->captainsVoice) s->captainsVoice->stop();
             }
         }},
        {"stopBtn", [](IngameUiManager&) { hideTutorial("stop"); }},
        {"hornBtn",
         [](IngameUiManager& u) {
             if (TutorialHints* t = TutorialHints::live.get()) {
                 t->showTutorial("throttle");
                 // The gauges may still be hidden from awake, so the tutorial reveals them
                 // together with the throttle hint. Outside the tutorial the button only sounds
                 // the horn.
                 if (u.DamagePanel) u.DamagePanel->setActive(true);
             }
             if (SoundManager* s = sound()) s->PlayOneShot(Sounds::HORN);
         }},
        {"pCLOSE", [](IngameUiManager&) { Time::setTimeScale(1.0f); }},
    }};
    for (const Entry& e : kButtons)
        if (e.name == name) return e.run(*this);
}

void IngameUiManager::OnPause() {
    if (SoundManager* s = sound()) s->PlayOneShot(Sounds::BUTTON);
    setSeaVolume(0.0f);
    // Not a full stop: the level creeps on at a hundredth of its speed.
    Time::setTimeScale(0.01f);
}

// Each fade waits one second, then runs for two, handing the current value to the named method.
// easeOutQuad has covered three quarters of the way at half time, so a fade from 1 to 0 stands at
// 0.25 two seconds after this call.
void IngameUiManager::fadeTween(float from, float to, const char* callback) {
    Tweens::valueTo(gameObject(), {{"from", from},
                                   {"to", to},
                                   {"time", 2.0f},
                                   {"delay", 1.0f},
                                   {"easetype", "easeOutQuad"},
                                   {"onupdate", callback}});
}

// Only the closing half starts here; fadeIn starts the reopening when the cover is fully black.
void IngameUiManager::screenEyesBlinkEffect() { fadeTween(0.0f, 1.0f, "fadeIn"); }

void IngameUiManager::fadeIn(float value) {
    fadeOut(value);
    // Reopening depends on the closing tween reporting a value of 1. The one-second delay of the
    // new tween is what holds the screen black.
    if (value >= 1.0f) fadeTween(1.0f, 0.0f, "fadeOut");
}

// Sets the cover's opacity to the given value, 0 clear and 1 black, so it serves fades in both
// directions; fadeIn draws through it too.
void IngameUiManager::fadeOut(float value) {
    if (Image* cover = blackBG ? blackBG->getComponent<Image>() : nullptr) cover->setColor({0.0f, 0.0f, 0.0f, value});
}

Sequence IngameUiManager::showLevelCompleteScreen() {
    co_await waitSeconds(3.0f);
    if (musicOn()) setSeaVolume(0.0f);
    if (levelCompleteScreen) levelCompleteScreen->setActive(true);
}

// Presents a failure in two waits: the cause and the camera change come after 1.5 seconds, the
// screen 2 seconds later, 3.5 in all.
Sequence IngameUiManager::showLevelFailedScreen() {
    co_await waitSeconds(1.5f);
    if (musicOn()) setSeaVolume(0.0f);
    // Read after the wait, so whoever starts this sequence must have set isFuelOver by then.
    // Running dry leaves the ship's controller and buoyancy as they are; any other failure is
    // treated as a burst engine.
    if (isFuelOver) {
        levelFailText = "Your Ship Fuel is Over!!";
    } else {
        if (BoatController* boat = ship()) {
            if (boat->blastEffect) boat->blastEffect->setActive(true);
            boat->setEnabled(false);
        }
        // With buoyancy off as well as the controller, the water no longer holds the ship up.
        if (playerObj)
            if (auto* floats = playerObj->getComponentInChildren<Buoyancy>()) floats->setEnabled(false);
        levelFailText = "Engine Burst, Leave the Ship now!!";
    }
    // Written directly instead of stepping through SwitchCamCount, so view 3 is chosen whatever
    // view the player was using.
    camCount = 3;
    switchView();
    co_await waitSeconds(2.0f);
    if (levelFailedScreen) levelFailedScreen->setActive(true);
}

} // namespace hp
