/*
 * Small steps that check their object or manager before using it, so a screen that lacks one still
 * runs. Scene changes and the coin key go through the game state when there is one and fall back
 * to a local equivalent otherwise.
 */
#include "game/frontend/FrontendSteps.h"

#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Text.h"

namespace hp {
namespace {

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
Sequence loadAfter(Engine* engine, float seconds, std::string scene) {
    co_await waitSeconds(seconds);
    engine->scenes().load(scene);
}

} // namespace

void FrontendSteps::effect(Sounds s) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(s);
}

void FrontendSteps::setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

bool FrontendSteps::panelOpen(const GameObject* root) {
    if (!root || root->transform().childCount() == 0) return false;
    return root->transform().child(0)->gameObject().activeInHierarchy();
}

void FrontendSteps::closePanel(GameObject* root) {
    if (root && root->transform().childCount() > 0) root->transform().child(0)->gameObject().setActive(false);
}

void FrontendSteps::changeScene(Component& host, const std::string& scene) {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->startSequence("changeScene", MethodArg::of(std::string_view(scene)));
        return;
    }
    host.startSequence(loadAfter(&host.engine(), 0.1f, scene));
}

const std::string& FrontendSteps::coinKey() {
    // Static, so the reference handed back stays valid after the call returns.
    static const std::string kDefault = "TotalCoins";
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->TotalCoins : kDefault;
}

void FrontendSteps::showCoins(const Ref<Text>& label) {
    if (label) label->setText(std::to_string(GameStore::getInt(coinKey())));
}

} // namespace hp
