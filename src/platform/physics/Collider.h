#pragma once
// Base of the collider components. A collider belongs to the nearest Rigidbody on its object or
// above it; without one it is a static collider. Its layer is its object's layer.
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace hp {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
  public:
    // Authored.
    bool isTrigger = false; ///< reports overlaps through onTrigger*, never pushes
    glm::vec3 center{0.0f}; ///< in the object's own coordinates (scaled with it), m

    void setTrigger(bool trigger);
    void setCenter(glm::vec3 c);

    /// The body it moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    ColliderId colliderId() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    /// The shape in the object's own coordinates, before scale.
    virtual void describeShape(ColliderDesc& desc) const = 0;
    /// Subclasses' setters call this: the shape is built again.
    void shapeChanged();

    /// A class table with the fields every collider shares.
    template <class T> static ClassBuilder<T> builder(std::string name) {
        ClassBuilder<T> b(std::move(name));
        b.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
        b.field("center", static_cast<glm::vec3 T::*>(&Collider::center));
        return b;
    }

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    ColliderId id_ = kNoCollider;
    BodyId body_ = kNoBody;          // the body it was built on
    int layer_ = 0;                  // its object's layer when last told to the world
    glm::vec3 staticPosition_{0.0f}; // static colliders: the pose last given
    glm::quat staticRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t staticVersion_ = 0; // the transform's world version when that pose was read
};

} // namespace hp
