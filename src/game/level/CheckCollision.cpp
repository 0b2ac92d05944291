#include "game/level/CheckCollision.h"

#include "game/camera/CamSwitchManager.h"
#include "game/core/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "game/ship/SceneLinks.h"

namespace hp {
namespace {

constexpr float kControlsDelay = 2.0f;

} // namespace

const ClassInfo& CheckCollision::staticClass() {
    static const ClassInfo info =
        ClassBuilder<CheckCollision>("CheckCollision").method("displayUI", &CheckCollision::displayUI);
    return info;
}

void CheckCollision::start() {
    log().info("{}", name());
}

void CheckCollision::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (showThrottle) showThrottle();
    invoke("displayUI", kControlsDelay);
}

void CheckCollision::displayUI() {
    if (!findComponentOfClass(engine(), "HelpManager")) return;
    if (showControls) showControls();
    if (CamSwitchManager* cams = CamSwitchManager::instance.get())
        if (Camera* radar = cams->RadarCam.get()) radar->gameObject().setActive(true);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayOneShot(Sounds::Notification);
}

} // namespace hp
