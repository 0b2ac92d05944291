/*
 * Keeps the authored body values on the component and carries them to the physics world, where the
 * simulated body lives. The lifecycle callbacks report to the PhysicsSystem, which is looked up on
 * enable and then remembered. Property setters store the field and then call push(), so a value
 * set before the body exists stays in the field. Motion calls go through live() instead and store
 * nothing: without a body, requests are dropped, velocities read as zero and the pose comes from
 * the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsSystem.h"

namespace hp {

const ClassInfo& Rigidbody::staticClass() {
    // The builder gets pointers to the data members, so a value written through one bypasses the
    // setters and does not trigger push().
    static const ClassInfo info = ClassBuilder<Rigidbody>("Rigidbody")
                                      .field("mass", &Rigidbody::mass)
                                      .field("drag", &Rigidbody::drag)
                                      .field("angularDrag", &Rigidbody::angularDrag)
                                      .field("useGravity", &Rigidbody::useGravity)
                                      .field("isKinematic", &Rigidbody::isKinematic)
                                      .field("constraints", &Rigidbody::constraints)
                                      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    return info;
}

BodySettings Rigidbody::settings() const {
    BodySettings s;
    s.mass = mass;
    s.drag = drag;
    s.angularDrag = angularDrag;
    s.useGravity = useGravity;
    s.isKinematic = isKinematic;
    s.maxAngularVelocity = maxAngularVelocity;
    // Each axis has its own bit: 66 (2 + 64) locks position X and rotation Z and leaves the other
    // four axes free. Bits outside the six masks are ignored.
    s.lockPosition = {(constraints & kFreezePositionX) != 0, (constraints & kFreezePositionY) != 0,
                      (constraints & kFreezePositionZ) != 0};
    s.lockRotation = {(constraints & kFreezeRotationX) != 0, (constraints & kFreezeRotationY) != 0,
                      (constraints & kFreezeRotationZ) != 0};
    return s;
}

void Rigidbody::onEnable() {
    // A lookup that yields null is tried again at the next enable; until one succeeds, the
    // callbacks below do nothing.
    if (!system_) system_ = PhysicsSystem::of(engine());
    if (system_) system_->bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    // system_ is kept here, so onDestroy can still report a body that was disabled first.
    if (system_) system_->bodyDisabled(*this);
}

void Rigidbody::onDestroy() {
    if (system_) system_->bodyDestroyed(*this);
}

// Sends the whole set rather than the one changed field, so fields assigned directly since the
// last push go out with it. pushed_ takes the same snapshot and has to match what the world
// received.
void Rigidbody::push() {
    if (!system_ || body_ == kNoBody) return;
    PhysicsWorld& w = system_->world();
    const BodySettings s = settings();
    pushed_ = s;
    w.setMass(body_, s.mass);
    w.setDrag(body_, s.drag);
    w.setAngularDrag(body_, s.angularDrag);
    w.setUseGravity(body_, s.useGravity);
    w.setKinematic(body_, s.isKinematic);
    w.setLocks(body_, s.lockPosition, s.lockRotation);
    w.setMaxAngularVelocity(body_, s.maxAngularVelocity);
}

void Rigidbody::setMass(float kg) {
    mass = kg;
    push();
}
void Rigidbody::setDrag(float perSecond) {
    drag = perSecond;
    push();
}
void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag = perSecond;
    push();
}
void Rigidbody::setUseGravity(bool on) {
    useGravity = on;
    push();
}
void Rigidbody::setKinematic(bool on) {
    isKinematic = on;
    push();
}
void Rigidbody::setConstraints(int bits) {
    constraints = bits;
    push();
}
void Rigidbody::setMaxAngularVelocity(float radPerSecond) {
    maxAngularVelocity = radPerSecond;
    push();
}

// Before the body exists (object not yet active) motion requests have nothing to act on.
PhysicsWorld* Rigidbody::live() const {
    return system_ && body_ != kNoBody ? &system_->world() : nullptr;
}

glm::vec3 Rigidbody::velocity() const {
    return live() ? live()->velocity(body_) : glm::vec3(0.0f);
}
glm::vec3 Rigidbody::angularVelocity() const {
    return live() ? live()->angularVelocity(body_) : glm::vec3(0.0f);
}
glm::vec3 Rigidbody::pointVelocity(glm::vec3 p) const {
    return live() ? live()->pointVelocity(body_, p) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (PhysicsWorld* w = live()) w->setVelocity(body_, v);
}
void Rigidbody::setAngularVelocity(glm::vec3 v) {
    if (PhysicsWorld* w = live()) w->setAngularVelocity(body_, v);
}
void Rigidbody::addForce(glm::vec3 f) {
    if (PhysicsWorld* w = live()) w->addForce(body_, f);
}
void Rigidbody::addRelativeForce(glm::vec3 f) {
    if (PhysicsWorld* w = live()) w->addRelativeForce(body_, f);
}
void Rigidbody::addTorque(glm::vec3 t) {
    if (PhysicsWorld* w = live()) w->addTorque(body_, t);
}
void Rigidbody::addRelativeTorque(glm::vec3 t) {
    if (PhysicsWorld* w = live()) w->addRelativeTorque(body_, t);
}
void Rigidbody::addForceAtPosition(glm::vec3 f, glm::vec3 p) {
    if (PhysicsWorld* w = live()) w->addForceAtPosition(body_, f, p);
}

glm::vec3 Rigidbody::position() const {
    return live() ? live()->position(body_) : transform().position();
}
glm::quat Rigidbody::rotation() const {
    return live() ? live()->rotation(body_) : transform().rotation();
}

} // namespace hp
