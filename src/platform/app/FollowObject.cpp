#include "app/FollowObject.h"

#include "runtime/Engine.h"

namespace hp {

const ClassInfo& FollowObject::staticClass() {
    static const ClassInfo info = ClassBuilder<FollowObject>("FollowObject")
                                      .field("tag", &FollowObject::tag)
                                      .field("offset", &FollowObject::offset)
                                      .field("followRotation", &FollowObject::followRotation);
    return info;
}

void FollowObject::lateUpdate() {
    if (!target_ || !target_->activeInHierarchy()) target_ = engine().findWithTag(tag);
    GameObject* t = target_.get();
    if (!t) return;
    const Transform& from = t->transform();
    if (followRotation) {
        transform().setPosition(from.transformPoint(offset));
        transform().setRotation(from.rotation());
    } else {
        transform().setPosition(from.position() + offset);
    }
}

} // namespace hp
