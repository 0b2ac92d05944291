/*
 * Switches the scene between four camera views through one table row per view. The HUD owns the
 * choice in camCount; SwitchCamera reads it and applies the row to the cameras, cabin canvas,
 * steering wheel, radar and HUD controls in turn. awake gathers the objects found by name, and
 * start then publishes the switcher through instance and ViewSwitch::live. The tutorial level,
 * recognised by a live HelpManager, changes how the radar and HUD controls are treated.
 */
#include "game/camera/CamSwitchManager.h"

#include <array>

#include "game/camera/Orbit.h"
#include "game/core/SoundManager.h"
#include "game/hud/HelpManager.h"
#include "game/hud/IngameUiManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"

namespace hp {
namespace {

// Stays keeps the wheel wherever the previous view put it. Going 1 to 2 moves it back to the main
// marker, while a jump from 1 to 3 leaves it at the cabin one.
enum class Wheel { Stays, Cabin, Main };
enum class Hud { Show, Hide, ShowEvenInTutorial };

struct View {
    bool orbitCamera, cabinCamera, topCamera, cabinCanvas;
    bool wheelPanelOn;
    Wheel wheel;
    glm::vec4 radar; // x, y, width, height of the screen
    Hud hud;
};

// By camCount. The outside views' radar is 1 wide: it runs off the right edge, and only its
// left fifth shows.
const glm::vec4 kOutsideRadar{0.8f, 0.53f, 1.0f, 0.43f};
// The row order is the camCount numbering, so reordering rows or adding one also means changing
// the range check in SwitchCamera.
const std::array<View, 4> kViews{
    View{true, false, false, false, false, Wheel::Stays, kOutsideRadar, Hud::Show},                  // follow
    View{false, true, false, true, true, Wheel::Cabin, {0.325f, 0.1f, 0.33f, 0.32f}, Hud::Hide},   // cabin
    View{true, false, false, false, false, Wheel::Main, kOutsideRadar, Hud::ShowEvenInTutorial},     // side
    View{false, false, true, false, false, Wheel::Stays, kOutsideRadar, Hud::Show},                  // top
};

bool tutorialLevel() { return HelpManager::instance.get() != nullptr; }

// An empty reference is skipped, so a scene may leave out any of the optional objects.
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* go = o.get()) go->setActive(on);
}

} // namespace

const ClassInfo& CamSwitchManager::staticClass() {
    static const ClassInfo info = ClassBuilder<CamSwitchManager>("CamSwitchManager")
                                      .field("RadarCam", &CamSwitchManager::RadarCam)
                                      .field("cabin_camera", &CamSwitchManager::cabin_camera)
                                      .field("top_camera", &CamSwitchManager::top_camera)
                                      .method("SwitchCamera", &CamSwitchManager::SwitchCamera)
                                      .method("HideMainUI", &CamSwitchManager::HideMainUI);
    return info;
}

void CamSwitchManager::awake() {
    OrbitCamera = engine().findAny("OrbitCamera");
    if (GameObject* orbit = OrbitCamera.get())
        if (auto* rig = orbit->getComponent<Orbit>()) rig->setEnabled(true);
    CabinCanvas = engine().findAny("CabinCanvas");
    // The canvas is looked up while it may still be active and only then switched off;
    // SwitchCamera later reaches it through the stored reference.
    setActive(CabinCanvas, false);
}

void CamSwitchManager::start() {
    instance = this;
    ViewSwitch::live = this;
    // No radar in the tutorial level.
    if (Camera* radar = RadarCam.get()) radar->gameObject().setActive(!tutorialLevel());
}

void CamSwitchManager::SwitchCamera() {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(Sounds::BUTTON);
    IngameUiManager* hud = IngameUiManager::instance.get();
    const int count = hud ? hud->camCount : -1;
    // A missing HUD gives -1 and leaves here, which is why hud is used without a null check
    // further down.
    if (count < 0 || count > 3) return;
    const View& v = kViews[static_cast<std::size_t>(count)];
    const bool tutorial = tutorialLevel();

    // The top view completes the tutorial's camera step.
    if (count == 3 && tutorial) {
        // Time runs at normal speed again before the help text is faded out and its camera hint
        // removed.
        Time::setTimeScale(1.0f);
        if (HelpManager* help = HelpManager::instance.get()) {
            help->HideFaded("");
            if (GameObject* hint = help->Camera.get()) hint->setActive(false);
        }
    }

    // Only the Camera component is toggled, not the object, so the Orbit rig on it keeps trailing
    // the ship while another view is shown.
    if (GameObject* orbit = OrbitCamera.get())
        if (auto* cam = orbit->getComponent<Camera>()) cam->setEnabled(v.orbitCamera);
    setActive(cabin_camera, v.cabinCamera);
    setActive(top_camera, v.topCamera);
    setActive(CabinCanvas, v.cabinCanvas);

    GameObject* wheel = hud->SteeringWheel.get();
    // The panel is only ever switched on here; leaving the cabin view does not switch it off.
    if (v.wheelPanelOn && wheel)
        if (Transform* panel = wheel->transform().parent()) panel->gameObject().setActive(true);
    if (v.wheel != Wheel::Stays && wheel) {
        // The markers are looked up at every switch: the layout may have moved them.
        const char* marker = v.wheel == Wheel::Cabin ? "Cabin Steeirng Position" : "Main Steeirng Position";
        if (GameObject* m = engine().find(marker)) wheel->transform().setPosition(m->transform().position());
    }

    if (Camera* radar = RadarCam.get()) radar->rect = v.radar;

    // In the tutorial only the side view touches the HUD controls, and it shows them; the other
    // three views leave them as they were. Outside it, the cabin hides them and the rest show
    // them.
    if (v.hud == Hud::ShowEvenInTutorial) HideMainUI(true);
    else if (!tutorial) HideMainUI(v.hud == Hud::Show);
}

void CamSwitchManager::showRadar(bool on) {
    if (Camera* radar = RadarCam.get()) radar->gameObject().setActive(on);
}

// The flag is the active state passed on to each object, so true shows and false hides, despite
// the method's name.
void CamSwitchManager::HideMainUI(bool flag) {
    IngameUiManager* hud = IngameUiManager::instance.get();
    if (!hud) return;
    for (const Ref<GameObject>& o : hud->UI_To_Hide) {
        log().info("InLoop");
        if (GameObject* go = o.get()) go->setActive(flag);
    }
}

} // namespace hp
