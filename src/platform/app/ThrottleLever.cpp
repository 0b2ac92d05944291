/*
 * Searches the roots in order, depth first, and returns the first active, enabled slider whose
 * object also carries an InputAxisScrollbar, or null when there is none.
 */
#include "platform/app/ThrottleLever.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"

namespace hp {

namespace {
Slider* search(Transform& t) {
    GameObject& go = t.gameObject();
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // skipped.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.getComponent("InputAxisScrollbar"))
        if (auto* s = go.getComponent<Slider>(); s && s->isActiveAndEnabled()) return s;
    for (Transform* c : t.children())
        if (Slider* s = search(*c)) return s;
    return nullptr;
}
} // namespace

Slider* findThrottleLever(const Engine& engine, std::vector<GameObject*>& roots) {
    engine.roots(roots);
    for (GameObject* root : roots)
        if (Slider* s = search(root->transform())) return s;
    return nullptr;
}

} // namespace hp
