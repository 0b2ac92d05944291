#include "game/setpieces/Loopmove.h"

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Time.h"
#include "game/setpieces/LoadProblems.h"

#include <glm/geometric.hpp>

namespace hp {

const ClassInfo& Loopmove::staticClass() {
    static const ClassInfo info = ClassBuilder<Loopmove>("Loopmove")
                                      .field("waypoints", &Loopmove::waypoints)
                                      .field("waypointRadius", &Loopmove::waypointRadius)
                                      .field("loop", &Loopmove::loop)
                                      .field("speed", &Loopmove::speed)
                                      .field("targetwaypoint", &Loopmove::targetwaypoint)
                                      .check(&Loopmove::check);
    return info;
}

std::string Loopmove::check() const {
    LoadProblems p;
    if (waypoints.empty()) p.add("waypoints: the path has no points");
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        if (!waypoints[i]) p.add("waypoints: point " + std::to_string(i) + " is not set");
    return p.line();
}

// The player boards under the platform's parent: room for it at load rather than mid-level (a
// platform may start only when its lift is switched on).
void Loopmove::awake() {
    if (Transform* p = transform().parent()) p->reserveChildren(p->childCount() + 1);
}

void Loopmove::start() {
    _transform = &transform();
    targetwaypoint = 0;
}

void Loopmove::update() {
    const int count = static_cast<int>(waypoints.size());
    Transform* self = _transform.get();
    if (!self || count == 0) return;
    if (targetwaypoint < 0 || targetwaypoint >= count) targetwaypoint = 0; // set from outside
    Transform* target = waypoints[static_cast<std::size_t>(targetwaypoint)].get();
    if (!target) return; // a point destroyed since the load: the platform waits there
    glm::vec3 at = self->position();
    // One point a frame at most: a point within reach of the last counts the frame after.
    if (glm::distance(at, target->position()) <= waypointRadius) {
        if (++targetwaypoint >= count) {
            targetwaypoint = 0;
            if (!loop) setEnabled(false); // this frame's step still runs
        }
        target = waypoints[static_cast<std::size_t>(targetwaypoint)].get();
        if (!target) return;
    }
    self->setPosition(mathf::moveTowards(at, target->position(), speed * Time::deltaTime()));
}

void Loopmove::onCollisionStay(const Collision& collision) {
    GameObject* rider = collision.gameObject;
    if (rider && rider->compareTag("Player")) rider->transform().setParent(transform().parent());
}

void Loopmove::onCollisionExit(const Collision& collision) {
    GameObject* rider = collision.gameObject;
    if (rider && rider->compareTag("Player")) rider->transform().setParent(nullptr);
}

} // namespace hp
