#include "game/hud/HudClasses.h"

#include "game/camera/CamSwitchManager.h"
#include "game/hud/CanvasExpand.h"
#include "game/hud/HelpManager.h"
#include "game/hud/HintPanel.h"
#include "game/hud/HudLinks.h"
#include "game/hud/HudReadouts.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/LevelFailScript.h"
#include "game/hud/Pause.h"
#include "game/hud/Radar.h"
#include "game/hud/RadarObject.h"
#include "game/hud/TurnPhoneCard.h"
#include "game/hud/levelCompleteScript.h"
#include "game/level/CheckCollision.h"
#include "platform/render/Camera.h"
#include "game/ship/BoatController.h"
#include "platform/ui/Image.h"

namespace hp {

void registerHudClasses() {
    ClassRegistry::add(IngameUiManager::staticClass());
    ClassRegistry::add(levelCompleteScript::staticClass());
    ClassRegistry::add(LevelFailScript::staticClass());
    ClassRegistry::add(Pause::staticClass());
    ClassRegistry::add(Radar::staticClass());
    ClassRegistry::add(RadarObject::staticClass());
    ClassRegistry::add(HelpManager::staticClass());
    ClassRegistry::add(HintPanel::staticClass());
    ClassRegistry::add(HudReadouts::staticClass());
    ClassRegistry::add(CanvasExpand::staticClass());
    ClassRegistry::add(TurnPhoneCard::staticClass());

    // The HUD and the reveal volume reach the tutorial through these.
    HudLinks::hasTutorial = [] { return HelpManager::instance.get() != nullptr; };
    HudLinks::hideFaded = [](std::string_view button) {
        if (HelpManager* h = HelpManager::instance.get()) h->HideFaded(std::string(button));
    };
    HudLinks::showTutorial = [](std::string_view hint) {
        if (HelpManager* h = HelpManager::instance.get()) h->showTutorial(std::string(hint));
    };
    CheckCollision::showThrottle = [] {
        if (HelpManager* h = HelpManager::instance.get())
            if (GameObject* lever = h->Throttle.get()) lever->setActive(true);
    };
    CheckCollision::showControls = [] {
        HelpManager* h = HelpManager::instance.get();
        if (!h) return;
        if (Image* fade = h->faded.get()) fade->setEnabled(true);
        for (const Ref<GameObject>* o : {&h->starBlankTray, &h->Camera})
            if (GameObject* go = o->get()) go->setActive(true);
        // The radar comes on between these, from the volume itself.
        if (GameObject* go = h->PauseBtn.get()) go->setActive(true);
        if (GameObject* horn = h->Horn.get())
            if (auto* image = horn->getComponent<Image>()) image->setEnabled(true);
        for (const Ref<GameObject>* o : {&h->PauseHelp, &h->DamageHelp})
            if (GameObject* go = o->get()) go->setActive(true);
    };
    // The ship's copy of the reveal shows the same controls and the radar (it has no volume).
    BoatController::revealControls = [] {
        if (CheckCollision::showControls) CheckCollision::showControls();
        if (CamSwitchManager* cams = CamSwitchManager::instance.get())
            if (Camera* radar = cams->RadarCam.get()) radar->gameObject().setActive(true);
    };
}

} // namespace hp
