#pragma once
// A named node of a scene: a transform, a tag, a layer and a list of components.
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/TypeCast.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class Component;
class Engine;
struct ClassInfo;

class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    /// Layer number; names map to numbers through Layers (runtime/Layers.h).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    /// Creates a component of type T on this object (awake/onEnable run now when active).
    template <class T> T& addComponent() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// Creates a component by its registered class.
    Component& addComponent(const ClassInfo& cls);

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = typeCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const;
    template <class T> T* getComponentInParent() const;
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return *engine_; }
    /// Slash-separated names from the root ("HUD/Canvas/FuelBar"), for messages.
    std::string path() const;
    bool destroyed() const { return destroyed_; }
    bool keptAcrossLoads() const;

    /// Calls a named method on every component that has it; logs once when none does.
    void sendMessage(std::string_view method);

  private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void onParentChanged();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true when the engine activates it
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool inBatch_ = false; // created inside a batch that has not ended
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const Transform* c : transform_.children())
        if (auto* t = c->gameObject().getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace hp
