#pragma once
// Position, rotation and scale of a game object relative to its parent.
// Axes: x right (starboard), y up, z forward (bow). Euler angles are degrees applied z, then x,
// then y about fixed axes (q = yaw * pitch * roll) and read back in [0, 360).
#include "platform/runtime/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace hp {

class GameObject;

enum class Space { World, Self };

class Transform : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // Local state, relative to the parent.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) { assign(localPosition_, p); }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) { assign(localRotation_, glm::normalize(q)); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) { assign(localRotation_, quatFromEuler(degrees)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) { assign(localScale_, s); }

    // World state.
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Own axes in world space.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(glm::vec3 delta, Space space = Space::Self);
    /// Rotates by Euler degrees, about own axes (Self) or world axes.
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world position, rotation and (approximately) scale.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    /// Direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Room for this many children, so one re-parented here mid-level takes no heap.
    void reserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count)); }
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;

    /// Changes whenever this transform's world pose may have changed (it or a parent moved, or it
    /// was re-parented): facilities that mirror poses (static colliders) skip the unchanged.
    std::uint64_t worldVersion() const {
        std::uint64_t v = 0;
        for (const Transform* t = this; t; t = t->parent_) v += t->version_;
        return v;
    }

    static glm::quat quatFromEuler(glm::vec3 degrees);
    static glm::vec3 eulerFromQuat(glm::quat q);

  private:
    /// Stores a local value; the version moves only when its bits do, so a pose written again
    /// unchanged (layout, physics read-back of a still body) keeps every cached matrix.
    template <class T> void assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        ++version_;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_ = 1;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable std::uint64_t worldMatrixVersion_ = 0; // no version sum is 0: the first call computes
    mutable glm::mat4 inverseMatrix_{1.0f};
    mutable std::uint64_t inverseMatrixVersion_ = 0;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t worldRotationVersion_ = 0;
};

} // namespace hp
