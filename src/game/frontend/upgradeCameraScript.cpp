/*
 * Moves the camera each frame from wherever it stands towards the viewpoint camIndex selects.
 * start() replaces the authored index with the stored ship, and a later change of camIndex takes
 * effect at the next update().
 */
#include "game/frontend/upgradeCameraScript.h"

#include <glm/gtc/quaternion.hpp>

#include "game/frontend/FrontendAds.h"
#include "game/frontend/UpgradeScript.h"
#include "platform/runtime/Mathf.h"

namespace hp {

const ClassInfo& upgradeCameraScript::staticClass() {
    using C = upgradeCameraScript;
    static const ClassInfo info =
        ClassBuilder<C>("upgradeCameraScript").field("camPos", &C::camPos).field("camIndex", &C::camIndex);
    return info;
}

void upgradeCameraScript::start() {
    instance = this;
    camIndex = UpgradeScript::storedShip();
    FrontendAds::showBanner(FrontendAds::kTopRight);
}

void upgradeCameraScript::update() {
    if (camIndex < 0 || static_cast<std::size_t>(camIndex) >= camPos.size()) return;
    const GameObject* view = camPos[static_cast<std::size_t>(camIndex)].get();
    if (!view) return;
    // A 0.02 s frame covers a tenth of the remaining way; from 0.2 s up the clamp gives 1, so a
    // slow frame cannot overshoot.
    const float f = mathf::clamp01(5.0f * engine().time().deltaTime);
    Transform& t = transform();
    t.setPosition(mathf::lerp(t.position(), view->transform().position(), f));
    t.setRotation(glm::slerp(t.rotation(), view->transform().rotation(), f));
}

} // namespace hp
