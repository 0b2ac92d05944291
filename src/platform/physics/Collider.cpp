/*
 * Forwards a collider's enabling, disabling, destruction and edits to the physics system, which is
 * looked up on enable and then kept. Until one is found, the setters only store their values.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace hp {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::onEnable() {
    if (!system_) system_ = PhysicsSystem::of(engine());
    if (system_) system_->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (system_) system_->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (system_) system_->colliderDestroyed(*this);
}

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    // The world knows the collider by id, so without one only the field changes.
    if (system_ && id_ != kNoCollider) system_->world().setTrigger(id_, trigger);
}

void Collider::setCenter(glm::vec3 c) {
    center = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (system_) system_->rebuild(*this);
}

} // namespace hp
