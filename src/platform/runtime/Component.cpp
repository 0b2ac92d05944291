/*
 * Forwards a component's requests for delayed calls and sequences to the engine that owns its
 * object, and turns changes of the enabled flag into lifecycle callbacks. The component must
 * already be attached, since the engine is reached through owner_.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflect.h"

namespace hp {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || dead_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; the engine reads it when the object becomes
    // active.
    if (!owner_->activeInHierarchy()) return;
    Engine& e = engine();
    if (enabled) {
        // The object may already count as active while its activation is still being delivered.
        // Setting awoken_ first keeps that delivery from calling awake() a second time.
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        e.enableComponent(*this);
    } else {
        e.disableComponent(*this);
    }
}

void Component::invoke(std::string_view method, float delay) {
    engine().invoke(*this, method, delay, 0.0f, false);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    engine().invoke(*this, method, delay, rate, true);
}

void Component::cancelInvoke() {
    // An empty name matches every method.
    engine().cancelInvoke(*this, {});
}

void Component::cancelInvoke(std::string_view method) {
    engine().cancelInvoke(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
    return engine().isInvoking(*this, method);
}

SequenceId Component::startSequence(Sequence sequence) {
    return engine().startSequence(*this, std::move(sequence));
}

SequenceId Component::startSequence(std::string_view method) {
    return startSequence(method, MethodArg{});
}

SequenceId Component::startSequence(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = classInfo().method(method);
    if (!m || !m->isSequence) {
        engine().logOnce(classInfo().name + ": no sequence named '" + std::string(method) + "'");
        return 0;
    }
    // Tested before m->sequence() is called, so no coroutine is made for an inactive object.
    if (!owner_->activeInHierarchy()) {
        log().error("sequence '{}' not started: object '{}' is inactive", method, owner_->path());
        return 0;
    }
    return engine().startSequence(*this, m->sequence(*this, arg));
}

void Component::stopSequence(SequenceId id) {
    engine().stopSequence(id);
}

void Component::stopAllSequences() {
    engine().stopSequences(*this);
}

} // namespace hp
