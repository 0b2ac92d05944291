/*
 * Works out world poses from local ones and back. Only the local position, rotation and scale are
 * stored as state; the world matrix, its inverse and the world rotation are derived through the
 * parents and kept in mutable caches, each with the version sum it was made for. World setters
 * convert into the parent's space and store through assign(), which moves the version and so
 * outdates the caches of this transform and of those below it. Code that writes a local field
 * directly has to bump version_ itself.
 */
#include "platform/runtime/Transform.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hp {

glm::quat Transform::quatFromEuler(glm::vec3 d) {
    const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::eulerFromQuat(glm::quat q) {
    // R = Ry * Rx * Rz: m12 = -sin x, m02/m22 give y, m10/m11 give z (row, column; GLM stores m[col][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element slightly past 1, where asin gives NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: roll folds into yaw
        // With x at 90 only the difference of yaw and roll is left in the matrix: x 90, y 30, z 10
        // reads back as y 20, z 0, the same orientation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {mathf::wrap360(glm::degrees(x)), mathf::wrap360(glm::degrees(y)),
            mathf::wrap360(glm::degrees(z))};
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Most transforms do not move between two draws: keep the last result for the pose it was
    // made for (the chain's version sum changes whenever this or a parent moves).
    const std::uint64_t version = worldVersion();
    if (version != worldMatrixVersion_) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldMatrixVersion_ = version;
    }
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const std::uint64_t version = worldVersion();
    if (version != inverseMatrixVersion_) {
        inverseMatrix_ = glm::inverse(localToWorldMatrix());
        inverseMatrixVersion_ = version;
    }
    return inverseMatrix_;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(glm::vec3 p) {
    assign(localPosition_, parent_ ? parent_->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    const std::uint64_t version = worldVersion();
    if (version != worldRotationVersion_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        worldRotationVersion_ = version;
    }
    return worldRotation_;
}

void Transform::setRotation(glm::quat q) {
    q = glm::normalize(q);
    // Solves world = parent * local for local; normalising again keeps rounding errors from
    // building up.
    assign(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores the rotations between levels, so it is exact only while
    // those keep the axes aligned.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::translate(glm::vec3 delta, Space space) {
    // Self turns the delta by the rotation but does not scale it: its length stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat r = quatFromEuler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // About the origin and the y axis, 90 degrees takes (1, 0, 0) to (0, 0, -1). The axis needs a
    // length above zero.
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 f = target - position();
    // A target at this very position gives no direction; the rotation becomes identity instead of
    // normalising a zero vector.
    if (glm::dot(f, f) < 1e-12f) {
        setRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f); // looking along up
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are where local x, y and z end up, so r, u and f must be orthonormal.
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // The world pose is read before the links change; afterwards the same getters would answer for
    // the new chain.
    const glm::vec3 p = position();
    const glm::quat q = rotation();
    const glm::vec3 s = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    version_ += 1u << 20; // a new chain: its sum must not come back to an old one
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(p);
        setRotation(q);
        // Divides out the new parent's scale: world 3 under a parent of 2 becomes 1.5. An axis
        // where the parent has 0 takes the world value instead of dividing.
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                       ps.z != 0 ? s.z / ps.z : s.z};
        ++version_;
    }
    owner_->onParentChanged();
}

Transform* Transform::child(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    // Follows the first child of each name without backtracking: of two siblings called A, only
    // the first is searched for A/B. An empty path gives null, not this transform.
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

} // namespace hp
