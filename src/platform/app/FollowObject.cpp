/*
 * Copies the tagged target's position, and on request its rotation or heading, onto this object in
 * lateUpdate. start() has to run first, as it stores the rotation that the heading is applied
 * over.
 */
#include "platform/app/FollowObject.h"

#include "platform/runtime/Engine.h"

#include <cmath>

namespace hp {

const ClassInfo& FollowObject::staticClass() {
    static const ClassInfo info = ClassBuilder<FollowObject>("FollowObject")
                                      .field("tag", &FollowObject::tag)
                                      .field("offset", &FollowObject::offset)
                                      .field("followRotation", &FollowObject::followRotation)
                                      .field("keepHeight", &FollowObject::keepHeight)
                                      .field("followHeading", &FollowObject::followHeading);
    return info;
}

void FollowObject::start() {
    ownRotation_ = transform().rotation();
}

void FollowObject::lateUpdate() {
    // Searches again once the target is gone or inactive, so a newly spawned ship is picked up;
    // with none, the object stays put.
    if (!target_ || !target_->activeInHierarchy()) target_ = engine().findWithTag(tag);
    GameObject* t = target_.get();
    if (!t) return;
    const Transform& from = t->transform();
    glm::vec3 to = followRotation ? from.transformPoint(offset) : from.position() + offset;
    // This drops the y of offset as well.
    if (keepHeight) to.y = transform().position().y;
    transform().setPosition(to);
    if (followRotation) {
        transform().setRotation(from.rotation());
    } else if (followHeading) {
        // The heading alone: a ship rolling or pitching in the swell keeps a flat marker flat.
        const glm::vec3 f = from.forward();
        // A target pointing straight up or down has no heading, so the last rotation stays.
        if (f.x * f.x + f.z * f.z > 1e-12f) {
            // Yaw 0 faces +z; a forward of (1, 0, 0) gives 90 degrees.
            const float yaw = std::atan2(f.x, f.z);
            transform().setRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * ownRotation_);
        }
    }
}

} // namespace hp
