/*
 * Treats the first child of a root object as its panel, and reads or sets that child's active flag
 * to tell or change the pop-up's state. The back-key handler refreshes three root references by
 * name, then uses these same two operations to close one pop-up or show the exit one.
 */
#include "game/frontend/Popups.h"

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace hp {

namespace {
GameObject* panelOf(const GameObject* root) {
    // A null root or one without children has no panel: isOpen then answers false and setOpen does
    // nothing.
    if (!root || root->transform().childCount() == 0) return nullptr;
    return &root->transform().child(0)->gameObject();
}
} // namespace

bool Popups::isOpen(const GameObject* root) {
    const GameObject* panel = panelOf(root);
    return panel && panel->activeSelf();
}

void Popups::setOpen(GameObject* root, bool open) {
    if (GameObject* panel = panelOf(root)) panel->setActive(open);
}

void Popups::backKey(Engine& engine, Ref<GameObject>& settingsBox, Ref<GameObject>& rateUs,
                     Ref<GameObject>& exitPopup) {
    // The lookups come before the key test, so the caller's fields are refreshed on calls without
    // a press too.
    settingsBox = engine.find("SettingPopup");
    rateUs = engine.find("RateUsPopup");
    exitPopup = engine.find("ExitPopup");
    if (!Input::getKeyDown(Key::Escape)) return;
    struct Step {
        Ref<GameObject>* root;
        const char* line;
    };
    // The list order is the priority: with settings and exit both open, one press closes settings
    // and the next closes exit.
    for (const Step& s : {Step{&settingsBox, "inside settings"}, Step{&rateUs, "inside Rateus!!"},
                          Step{&exitPopup, "inside exit"}}) {
        if (isOpen(s.root->get())) {
            log().info(s.line);
            setOpen(s.root->get(), false);
            return;
        }
    }
    log().info("Error!!");
    setOpen(exitPopup.get(), true);
}

} // namespace hp
