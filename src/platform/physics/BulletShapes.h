#pragma once
// Bullet-side helpers for PhysicsWorld.cpp only: conversions and building shapes from our
// descriptions. Includes Bullet, so it stays out of every public header.
#include "platform/physics/ColliderDesc.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace hp::bullet {

inline btVector3 toBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const glm::vec3& p, const glm::quat& q) {
    return btTransform(toBt(q), toBt(p));
}
inline bool isIdentity(const btTransform& t) {
    return t.getOrigin().isZero() && t.getRotation() == btQuaternion::getIdentity();
}

/// The collision shape a description asks for, its size scaled; throws std::invalid_argument
/// (one line naming the problem) for a capsule axis other than 0..2 or a hull without points.
std::unique_ptr<btCollisionShape> buildShape(const ColliderDesc& desc);

} // namespace hp::bullet
