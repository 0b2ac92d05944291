// What the player's ship reports to the HUD: the medal and fuel-can flights to the gauges, the
// bay marker, the throttle back at neutral.
#include "game/core/ChosenLevel.h"
#include "game/hud/IngameUiManager.h"
#include "game/ship/InputAxisScrollbar.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace hp {

// The lever's handler first (it clears the ship's hold and the axis), then both sliders without
// a second notification.
void IngameUiManager::neutralThrottle() {
    if (Slider* main = MainViewScroll.get()) {
        if (auto* lever = main->gameObject().getComponent<InputAxisScrollbar>()) lever->HandleInput(0.5f);
        main->setValue(0.5f);
    }
    if (Slider* cabin = CabinViewScroll.get()) cabin->setValue(0.5f);
}

// Starts the star's one-second flight to the tray of this slot. It swells to 3 from 0 to 0.5 s and
// shrinks to 0.1 from 0.5 to 1.0 s, while the move runs from 0.4 to 0.9 s, so it sets off just
// before the swelling ends.
void IngameUiManager::medalTaken(std::size_t slot) {
    // The coins are added before the image check, so a medal counts even when the HUD has no star
    // to fly.
    coins += 100;
    Image* flying = star.get();
    if (!flying) return;
    flying->setEnabled(true);
    GameObject& s = flying->gameObject();
    // The last flight left the star at a tray, so it goes back to the centre before it flies
    // again.
    s.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    Tweens::scaleTo(s, {{"x", 3.0f}, {"y", 3.0f}, {"islocal", true}, {"delay", 0.0f}, {"time", 0.5f},
                        {"easetype", "spring"}});
    Tweens::scaleTo(s, {{"x", 0.1f}, {"y", 0.1f}, {"islocal", true}, {"delay", 0.5f}, {"time", 0.5f},
                        {"easetype", "spring"}});
    // A slot past the trays, or an empty entry, skips only the move: the star still swells and
    // shrinks at the centre.
    if (GameObject* tray = slot < starTray.size() ? starTray[slot].get() : nullptr) {
        // The tray's local position is used as the star's local target, so the star lands on the
        // tray only while both sit in the same parent space.
        const glm::vec3 to = tray->transform().localPosition();
        Tweens::moveTo(s, {{"x", to.x}, {"y", to.y}, {"islocal", true}, {"time", 0.5f}, {"delay", 0.4f}});
    }
}

// Ends the flight begun by medalTaken: the flying star goes dark and the flash of the slot lights
// up in its place. medalKept later swaps that flash for the filled star.
void IngameUiManager::medalFlash(std::size_t slot) {
    if (Image* flying = star.get()) flying->setEnabled(false);
    if (slot < starflash.size())
        if (Image* flash = starflash[slot].get()) flash->setEnabled(true);
}

void IngameUiManager::medalKept(std::size_t slot) {
    if (slot < starflash.size())
        if (Image* flash = starflash[slot].get()) flash->setEnabled(false);
    // Each list is checked on its own, so a slot missing from one still updates the other.
    if (slot < starObj.size())
        if (GameObject* filled = starObj[slot].get()) filled->setActive(true);
}

// Only starts the icon's flight. The tank is not filled until fuelCanArrived runs.
void IngameUiManager::fuelCanTaken() {
    Image* icon = fuelObj.get();
    if (!icon) return;
    icon->setEnabled(true);
    icon->gameObject().transform().setLocalPosition({398.0f, 306.5f, 0.0f});
    if (auto* anim = icon->gameObject().getComponent<Animator>()) {
        anim->setEnabled(false); // each can flies its icon again, not only the first
        anim->setEnabled(true);
    }
}

// Refueling runs with or without an icon, so the fuel never depends on the picture. It sets the
// level to 1, and the next gaugeStep paints it.
void IngameUiManager::fuelCanArrived() {
    if (Image* icon = fuelObj.get()) icon->setEnabled(false);
    Refueling();
}

void IngameUiManager::tintParking(float r, float g, float b, float a) {
    GameObject* marker = parking.get();
    if (MeshRenderer* renderer = marker ? marker->getComponent<MeshRenderer>() : nullptr)
        renderer->material().setColor("_TintColor", {r, g, b, a});
}

// Turns the marker green and starts the level complete screen. isGameOver here means that the run
// has ended, not that it was lost: gaugeStep sets the same flag when a gauge is empty.
void IngameUiManager::parked() {
    tintParking(0.0f, 1.0f, 0.0f, 0.3f);
    startSequence("showLevelCompleteScreen");
    isGameOver = true;
}

void IngameUiManager::leftBay() { tintParking(0.0f, 1.0f, 1.0f, 0.3f); }

void IngameUiManager::arrived() {
    // Levels count from 1 and speeches from 0, so level 3 plays speech 2. Level 0 gives -1, which
    // both recordOf and playClip turn away.
    startSequence("playCaptainsArrivalVoice", MethodArg::of(ChosenLevel::number - 1));
}

void IngameUiManager::showArrow() {
    if (GameObject* a = arrow.get())
        if (auto* renderer = a->getComponent<MeshRenderer>()) renderer->setEnabled(true);
}

void IngameUiManager::launchSpeedBoat() {
    if (GameObject* boat = SpeedBoat.get()) boat->setActive(true);
}

} // namespace hp
