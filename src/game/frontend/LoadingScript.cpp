/*
 * Drives the loading screen from two tweens started together, which call back into this object
 * with values from 0 to 1. The shorter one moves the icon and requests the level; the longer one
 * fills the bar and writes the percentage. The level number is read only when the load is
 * requested, so it must have been chosen by then.
 */
#include "game/frontend/LoadingScript.h"

#include <glm/vec3.hpp>

#include "game/core/GameManager.h"
#include "game/frontend/LevelSelectionScript.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hp {

const ClassInfo& LoadingScript::staticClass() {
    // The tweens in start refer to truckRunning and loaderFilling by these strings, so a renamed
    // method must change in both places.
    static const ClassInfo info = ClassBuilder<LoadingScript>("LoadingScript")
                                      .field("fillBar", &LoadingScript::fillBar)
                                      .field("truck", &LoadingScript::truck)
                                      .field("loadingPercentage", &LoadingScript::loadingPercentage)
                                      .field("loadingFromInternet", &LoadingScript::loadingFromInternet)
                                      .field("temp", &LoadingScript::temp)
                                      .field("temp1", &LoadingScript::temp1)
                                      .field("tempTruckPos", &LoadingScript::tempTruckPos)
                                      .field("onlyOnce", &LoadingScript::onlyOnce)
                                      .method("truckRunning", &LoadingScript::truckRunning)
                                      .method("loaderFilling", &LoadingScript::loaderFilling);
    return info;
}

void LoadingScript::start() {
    // Float ends: whole-number ends would make the tweens deliver only 0 and 1.
    Tweens::valueTo(gameObject(), {{"from", 0.0f}, {"to", 1.0f}, {"time", 7.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "truckRunning"}});
    Tweens::valueTo(gameObject(), {{"from", 0.0f}, {"to", 1.0f}, {"time", 8.0f}, {"easetype", "easeOutQuad"},
                                   {"onupdate", "loaderFilling"}});
}

void LoadingScript::loaderFilling(float newValue) {
    if (Image* bar = fillBar ? fillBar->getComponent<Image>() : nullptr) bar->setFillAmount(newValue);
    // Truncates, so 0.579 shows as 57% and 100% appears only at the very end.
    temp = static_cast<int>(newValue * 100.0f);
    if (loadingPercentage) loadingPercentage->setText(std::to_string(temp) + "%");
}

void LoadingScript::truckRunning(float newValue) {
    temp1 = static_cast<int>(newValue * 100.0f);
    if (truck) {
        Transform& t = truck->transform();
        glm::vec3 p = t.localPosition();
        // Works from the whole percent, so the icon moves in steps of 3.7: at 50 it stands 185
        // units past its start.
        p.x = tempTruckPos + static_cast<float>(temp1) * 3.7f;
        t.setLocalPosition(p);
    }
    // Tested with >= because a frame can jump past 91. The easing reaches 0.91 after 70% of its
    // time, about 4.9 s, when the slower bar reads about 84%.
    if (temp1 >= 91 && !onlyOnce) {
        if (GameManager* gm = GameManager::instance.get())
            gm->startSequence(gm->changeScene("Level" + std::to_string(LevelSelectionScript::levelIndexNo)));
        // Later callbacks still arrive with 91 or more; this flag keeps them from requesting the
        // level again.
        onlyOnce = true;
    }
}

} // namespace hp
