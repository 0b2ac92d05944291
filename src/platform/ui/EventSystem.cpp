/*
 * Keeps one record per pointer id and plays the queued events against it. A down picks the target
 * through handlerAt(), and later moves and the up go to that target wherever the pointer is by
 * then. Targets are held as Ref and resolved through liveHandler() just before a call, since an
 * earlier callback may have disabled or destroyed them.
 */
#include "platform/ui/EventSystem.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiSystem.h"

namespace hp {

namespace {
PointerHandler* liveHandler(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? typeCast<PointerHandler>(c) : nullptr;
}
} // namespace

Component* EventSystem::handlerAt(glm::vec2 screen) const {
    // Climbs from the topmost element to its ancestors, so a press on a label inside a button
    // reaches the button. Elements beneath the one hit are not tried.
    for (GameObject* go = ui_.hitTest(screen); go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        for (const auto& c : go->components()) {
            auto* h = typeCast<PointerHandler>(c.get());
            if (h && c->isActiveAndEnabled() && h->acceptsPointer()) return c.get();
        }
    return nullptr;
}

bool EventSystem::isPressing(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return p.down && p.target;
    return false;
}

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::dispatch() {
    // Events that handlers queue during the loop land in the emptied queue_, so the vector being
    // walked does not change.
    delivering_.swap(queue_);
    for (const Queued& q : delivering_)
        deliver(q);
    delivering_.clear();
}

void EventSystem::deliver(const Queued& q) {
    Pointer& p = pointer(q.id);
    // The delta is taken before lastPosition moves on: going from (100, 50) to (110, 50) gives
    // (10, 0).
    PointerEvent e{q.id, q.position, p.pressPosition, q.position - p.lastPosition};
    switch (q.kind) {
    case Kind::Down: {
        if (p.down) release(p, q.position); // the up went missing (focus lost): end that press first
        p.down = true;
        p.pressPosition = p.lastPosition = q.position;
        p.target = handlerAt(q.position);
        e.pressPosition = q.position;
        e.delta = {};
        if (PointerHandler* h = liveHandler(p.target)) h->onPointerDown(e);
        break;
    }
    case Kind::Move:
        if (!p.down || q.position == p.lastPosition) break;
        p.lastPosition = q.position;
        if (PointerHandler* h = liveHandler(p.target)) h->onDrag(e);
        break;
    case Kind::Up: {
        if (!p.down) break;
        p.down = false;
        p.lastPosition = q.position;
        // The press is closed before any callback runs, so isPressing() is already false inside
        // them; the local copy keeps the target for the calls below.
        const Ref<Component> target = p.target;
        p.target = nullptr;
        if (PointerHandler* h = liveHandler(target)) {
            h->onPointerUp(e);
            // onPointerUp() may have disabled the target or changed what lies under the pointer,
            // so both are looked up again.
            if (liveHandler(target) && handlerAt(q.position) == target.get()) h->onPointerClick(e);
        }
        break;
    }
    }
}

void EventSystem::release(Pointer& p, glm::vec2 at) {
    p.down = false;
    const Ref<Component> target = p.target;
    p.target = nullptr;
    if (PointerHandler* h = liveHandler(target))
        h->onPointerUp({p.id, at, p.pressPosition, at - p.lastPosition});
}

void EventSystem::reset() {
    queue_.clear();
    // Widgets kept across the change must not stay pressed (a wheel would never spring back).
    for (Pointer& p : pointers_)
        if (p.down) release(p, p.lastPosition);
    pointers_.clear();
}

} // namespace hp
