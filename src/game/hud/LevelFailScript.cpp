/*
 * Runs the panel of a lost level. Each time it is enabled it centres the throttle, plays the
 * failure sound and copies the HUD's reason text into its own label. Button clicks arrive as names
 * in OnButtonClick, which looks them up in a small table and runs the matching handler; all three
 * handlers end by loading or reloading a scene.
 */
#include "game/hud/LevelFailScript.h"

#include <array>
#include <string_view>

#include "game/core/SoundManager.h"
#include "game/hud/HudSounds.h"
#include "game/hud/IngameUiManager.h"
#include "platform/ui/Text.h"

namespace hp {

const ClassInfo& LevelFailScript::staticClass() {
    using L = LevelFailScript;
    static const ClassInfo info = ClassBuilder<L>("LevelFailScript")
                                      .field("levelfailedPopUp", &L::levelfailedPopUp)
                                      .field("retryBtn", &L::retryBtn)
                                      .field("homeBtn", &L::homeBtn)
                                      .method("OnButtonClick", &L::OnButtonClick);
    return info;
}

void LevelFailScript::start() { instance = this; }

void LevelFailScript::onEnable() {
    HudSounds::neutralThrottle();
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(Sounds::LFSOUND);
    // The player is told what ended the run: the tank or the hull.
    IngameUiManager* hud = IngameUiManager::instance.get();
    // The label is found by its path below the panel, so renaming either node in the scene leaves
    // the reason unfilled without an error.
    Transform* reason = transform().find("Body/Reason");
    // An empty reason is not copied, so the label keeps the text it was authored with.
    if (Text* label = reason ? reason->gameObject().getComponent<Text>() : nullptr; label && hud &&
                                                                             !hud->levelFailText.empty())
        label->setText(hud->levelFailText);
}

void LevelFailScript::OnButtonClick(std::string name) {
    using Handler = void (*)(LevelFailScript&);
    struct Entry {
        std::string_view name;
        Handler run;
    };
    // The lambdas capture nothing, which lets them become plain function pointers in a constexpr
    // table. That is why each one is handed the panel as an argument.
    static constexpr std::array<Entry, 3> kButtons{{
        {"HOME",
         [](LevelFailScript& l) {
             HudSounds::interstitial();
             HudSounds::musicVolume(0.35f);
             l.engine().scenes().load("Menu");
         }},
        {"RETRY",
         [](LevelFailScript& l) {
             // The sea is turned up again only while music is on, so a player who switched it off
             // does not get it back on a retry.
             if (HudSounds::musicOn()) HudSounds::seaVolume(1.0f);
             HudSounds::interstitial();
             l.engine().scenes().reload();
         }},
        {"NEXT",
         [](LevelFailScript& l) {
             // A failed level stays to be played: on to ship selection, not the next level.
             HudSounds::interstitial();
             l.engine().scenes().load("ShipSelection");
         }},
    }};
    for (const Entry& e : kButtons)
        if (e.name == name) return e.run(*this);
}

} // namespace hp
