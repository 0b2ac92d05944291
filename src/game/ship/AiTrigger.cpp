#include "game/ship/AiTrigger.h"

#include "platform/physics/Collider.h"
#include "game/ship/BoatController.h"

namespace hp {

const ClassInfo& AiTrigger::staticClass() {
    static const ClassInfo info = ClassBuilder<AiTrigger>("AiTrigger");
    return info;
}

void AiTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().name().find("Player") == std::string::npos) return;
    // Levels that hold this volume always hold the waiting ship.
    GameObject* waiting = engine().findWithTag("BoatOn");
    if (auto* boat = waiting ? waiting->getComponent<BoatController>() : nullptr) boat->setEnabled(true);
}

} // namespace hp
