/*
 * Keeps a scene node's name, tag, active flag and component list in step with the engine. Renaming
 * and retagging wrap the change in two index calls, while activity changes store the flag and then
 * ask the engine to refresh. Both addComponent forms end in attach.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace hp {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    // The engine is handed only the object, so this call must come while name_ still holds the old
    // name.
    engine_->indexName(*this, false);
    name_ = std::move(name);
    engine_->indexName(*this, true);
}

void GameObject::setTag(std::string tag) {
    engine_->indexTag(*this, false);
    tag_ = std::move(tag);
    engine_->indexTag(*this, true);
}

void GameObject::setActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->refreshActive(*this);
}

void GameObject::onParentChanged() {
    // A retired handle has index 0, which keeps an object being torn down from being refreshed.
    if (!destroyed_ && handle().index != 0) engine_->refreshActive(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->attachComponent(*this, ref);
}

Component& GameObject::addComponent(const ClassInfo& cls) {
    auto c = cls.create();
    Component& ref = *c;
    attach(std::move(c));
    return ref;
}

Component* GameObject::getComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (!c->dead_ && c->classInfo().name == className) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

bool GameObject::keptAcrossLoads() const {
    // Only roots are looked up, so a child is kept exactly when its root is.
    const GameObject& root = const_cast<Transform&>(transform_).root().gameObject();
    const auto& kept = engine_->kept_;
    return std::find(kept.begin(), kept.end(), &root) != kept.end();
}

void GameObject::sendMessage(std::string_view method) {
    callMethod(*this, method);
}

} // namespace hp
