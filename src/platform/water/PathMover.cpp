/*
 * Moves its object towards one point after another, spending each frame's travel distance across
 * as many points as it covers. startWalking() sets walking_, update() does the moving while it is
 * set, and stop() or the end of a path without a loop clears it. target_ survives a stop, so
 * walking resumes towards the same point.
 */
#include "platform/water/PathMover.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Mathf.h"

namespace hp {

const ClassInfo& PathMover::staticClass() {
    static const ClassInfo info = ClassBuilder<PathMover>("PathMover")
                                      .field("path", &PathMover::path)
                                      .field("speed", &PathMover::speed)
                                      .field("loop", &PathMover::loop)
                                      .field("faceAlongPath", &PathMover::faceAlongPath)
                                      .field("walkOnStart", &PathMover::walkOnStart)
                                      .method("startWalking", &PathMover::startWalking)
                                      .method("stop", &PathMover::stop)
                                      .check(&PathMover::check);
    return info;
}

// Gives only the first problem found; an empty string means there is none.
std::string PathMover::check() const {
    if (path.empty()) return "the path has no points";
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!path[i]) return "point " + std::to_string(i) + " of the path is empty";
    return {};
}

void PathMover::start() {
    if (walkOnStart) startWalking();
}

void PathMover::startWalking() {
    if (path.empty()) return;
    walking_ = true;
}

void PathMover::update() {
    if (!walking_) return;
    // At 10 m/s a 0.1 s frame gives 1 m: a point 0.3 m away is reached and the other 0.7 m goes
    // towards the next.
    float budget = speed * Time::deltaTime();
    Transform& t = transform();
    // Index loop: a short frame may pass several points.
    for (int guard = 0; guard < static_cast<int>(path.size()) + 1 && budget > 0.0f; ++guard) {
        // The guard is for looped points that share one position: their zero distances would never
        // use up the budget.
        Transform* point = path[static_cast<std::size_t>(target_)].get();
        if (!point) {
            walking_ = false;
            return;
        }
        const glm::vec3 goal = point->position();
        const glm::vec3 here = t.position();
        const glm::vec3 to = goal - here;
        const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // Skipped when almost on the point, where there is no usable direction to face.
        if (faceAlongPath && distance > 1e-4f) t.lookAt(goal);
        if (distance > budget) {
            t.setPosition(mathf::moveTowards(here, goal, budget));
            return;
        }
        t.setPosition(goal);
        budget -= distance;
        if (target_ + 1 < static_cast<int>(path.size())) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            walking_ = false;
            return;
        }
    }
}

} // namespace hp
