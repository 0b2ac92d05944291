#pragma once
// Components and behaviours: the lifecycle the engine calls, in the order documented on
// Engine::frame().
#include "platform/runtime/Contact.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

#include <string_view>

namespace hp {

struct ClassInfo;
struct MethodArg;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const std::string& name() const { return owner_->name(); }
    bool compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

    bool enabled() const { return enabled_; }
    /// Enabling calls onEnable when the object is active; disabling calls onDisable.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    template <class T> T* getComponent() const { return owner_->getComponent<T>(); }

    virtual const ClassInfo& classInfo() const = 0;

    // Lifecycle (see Engine::frame()).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts; they reach disabled components too.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Delayed calls by name, in seconds of game time.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke();                        ///< all of this component's delayed calls
    void cancelInvoke(std::string_view method); ///< only those of one method
    bool isInvoking(std::string_view method) const;

    // Timed sequences hosted by this component.
    SequenceId startSequence(Sequence sequence);
    /// Starts the named sequence method of this component; logs and does nothing when unknown.
    SequenceId startSequence(std::string_view method);
    SequenceId startSequence(std::string_view method, const MethodArg& arg);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    bool started() const { return started_; }

  private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // onEnable ran and onDisable has not
    bool dead_ = false;
    std::uint32_t ticks_ = 0; // which per-frame callbacks the class overrides
    bool queuedForStart_ = false;
};

/// Base of the game's own classes.
class Behaviour : public Component {};

} // namespace hp
