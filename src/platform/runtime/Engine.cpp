/*
 * Drives the object world frame by frame: starts, fixed steps, updates, delayed calls, sequences,
 * rendering and destruction, in the order frame() sets. Destruction has stages: requests queue up,
 * a sweep runs the callbacks and marks things dead, and compact() later frees the memory, so lists
 * can hold raw pointers in between. Callbacks may re-enter the engine to create, destroy or
 * activate objects, which is why many loops go by index, work on copies or re-check state before
 * each call. Delayed calls and sequences belong to a component and end when its object is
 * deactivated or destroyed.
 */
#include "platform/runtime/Engine.h"

#include "platform/runtime/Log.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <new>

namespace hp {

Engine* Engine::current_ = nullptr;

namespace {
// Game time is a sum of float steps: 0.1 + 0.1 + 0.1 must count as the 0.3 s a caller asked for.
constexpr double kTimeSlack = 1e-6;
} // namespace

// ---------------------------------------------------------------------------------------------
// Scene manager

int SceneManager::buildIndexOf(std::string_view name) const {
    // With duplicate names the first position wins; -1 means the name is not in the list.
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return static_cast<int>(i);
    return -1;
}

// Only notes the request. frame() applies it after polling input, so the running scene finishes
// its frame, and of several requests the last one counts.
void SceneManager::load(std::string_view name) {
    pending_ = name;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        log().error("scene load: no scene at build position {}", buildIndex);
        return;
    }
    pending_ = build_[static_cast<std::size_t>(buildIndex)];
}

bool SceneManager::applyPending() {
    if (pending_.empty()) return false;
    // The request is taken out before anything is unloaded. A load() made by a destroy callback or
    // by the scene builder is therefore kept for the next frame.
    std::string name = std::move(pending_);
    pending_.clear();
    engine_.unloadScene();
    active_ = name;
    engine_.time().sceneStart = engine_.time().time;
    // Without a source the load counts as successful. Subsystems hear sceneLoaded() even after a
    // failed build, since the old scene is gone either way.
    bool ok = source_ ? source_(engine_, name) : true;
    if (!ok) log().error("scene load: '{}' could not be built; the scene is empty", name);
    for (Subsystem* s : engine_.subsystems_)
        s->sceneLoaded();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Engine

Engine::Engine() {
    assert(!current_ && "one engine at a time");
    current_ = this;
    // Room is set aside up front so that ordinary play seldom has to grow these lists.
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiers_, &toStart_})
        list->reserve(1024);
    invocations_.reserve(256);
    newInvocations_.reserve(64);
    sequences_.reserve(256);
    scratch_.reserve(256);
    pendingDestroy_.reserve(64);
    delayedDestroys_.reserve(64);
    pendingComponentDestroy_.reserve(64);
    sweepingObjects_.reserve(64); // swapped with the pending lists
    sweepingComponents_.reserve(64);
}

Engine::~Engine() {
    // Shutdown runs component callbacks, which may ask for Engine::current(), so the pointer is
    // cleared only afterwards.
    shutdown();
    current_ = nullptr;
}

// Subsystems hear of the unloading while the objects still exist. roots() returns a copy, so
// destroyNow() may reorder objects_ during the loop.
void Engine::shutdown() {
    for (Subsystem* s : subsystems_)
        s->sceneUnloading();
    // Everything goes, kept objects too; callbacks run as they would at quit.
    for (GameObject* root : roots())
        destroyNow(*root);
    sequences_.clear();
    invocations_.clear();
    needsCompaction_ = true;
    compact();
    subsystems_.clear();
}

Engine& Engine::current() {
    assert(current_);
    return *current_;
}

Engine* Engine::currentOrNull() {
    return current_;
}

// The stable sort keeps subsystems of equal order() in the sequence they were added. The engine
// stores a bare pointer, so a subsystem must be removed, or the engine shut down, before it is
// freed.
void Engine::addSubsystem(Subsystem& s) {
    subsystems_.push_back(&s);
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const Subsystem* a, const Subsystem* b) { return a->order() < b->order(); });
}

void Engine::removeSubsystem(Subsystem& s) {
    std::erase(subsystems_, &s);
}

// Lines are compared as whole texts, so a message containing a changing value would be logged each
// time and make the list longer.
void Engine::logOnce(const std::string& line) {
    if (std::find(loggedOnce_.begin(), loggedOnce_.end(), line) != loggedOnce_.end()) return;
    loggedOnce_.push_back(line);
    log().warn("{}", line);
}

void Engine::frame(float realDt) {
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDt;
    t.unscaledTime += realDt;
    t.realtimeSinceStartup += realDt;

    // 1. input
    for (Subsystem* s : subsystems_)
        s->pollInput();

    // 2. scene load
    scenes_.applyPending();

    // 3. starts
    runStarts();

    // 4. fixed steps, in game time
    const float dt = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
    // A long frame is cut before scaling: with maximumDeltaTime 0.1 and timeScale 0.5, a stall of
    // 2 s moves the game on by 0.05 s. The unscaled clocks above still receive the full 2 s.
    t.frameDelta = dt;
    t.frameTime += dt;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    // With steps of 0.02 s, a first frame of 0.05 s runs steps at 0.02 and 0.04 and leaves 0.01
    // for the next frame; a short frame may run none. The 1e-9 keeps rounding from delaying a step
    // that falls exactly on the frame time.
    while (t.fixedTime + t.fixedDeltaTime <= t.frameTime + 1e-9) {
        t.fixedTime += t.fixedDeltaTime;
        // During a step the clock shows the step's own time, so delays requested in fixedUpdate()
        // count from there. The frame's time and delta are put back after the loop.
        t.time = t.fixedTime;
        tick(fixedUpdaters_, &Component::fixedUpdate);
        for (Subsystem* s : subsystems_)
            s->fixedStep(t.fixedDeltaTime);
        resumeSequences(WaitKind::FixedStep);
    }
    t.inFixedStep = false;
    t.time = t.frameTime;
    t.deltaTime = dt;

    // 5. update
    tick(updaters_, &Component::update);

    // 6. delayed calls, sequences, tweens and animators
    runInvocations();
    resumeSequences(WaitKind::Seconds);
    for (Subsystem* s : subsystems_)
        s->afterUpdate(dt);

    // 7. late update, then destruction requested so far
    tick(lateUpdaters_, &Component::lateUpdate);
    // Objects whose delay has run out join the pending list here, so the sweep just below takes
    // them in the same frame.
    for (auto& d : delayedDestroys_)
        if (GameObject* go = d.object.get(); go && t.time + kTimeSlack >= d.due) {
            destroy(*go);
            d.object = nullptr;
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    sweepDestroyed();

    // 8. render, immediate-mode pass
    for (Subsystem* s : subsystems_)
        s->render();
    tick(guiers_, &Component::onGUI);

    // 9. end of frame
    resumeSequences(WaitKind::EndOfFrame);
    for (Subsystem* s : subsystems_)
        s->endFrame();
    // Takes what rendering, onGUI() and the end-of-frame sequences asked to destroy. Memory is
    // released after that, once this frame's loops over the lists are finished.
    sweepDestroyed();
    compact();
}

// ---------------------------------------------------------------------------------------------
// Object creation and activation

GameObject& Engine::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    objects_.push_back(std::move(owned));
    // Indexed before activation, so callbacks run by activateTree() can already find the object.
    indexName(go, true);
    indexTag(go, true);
    if (parent) go.transform().setParent(parent, false);
    // Inside a batch the object stays inactive until endBatch(), so a whole tree can be built
    // before its first awake().
    if (batchDepth_ > 0) {
        go.inBatch_ = true;
        batch_.push_back(&go);
    } else {
        activateTree(go, parent ? parent->gameObject().activeInHierarchy() : true);
    }
    return go;
}

void Engine::beginBatch() {
    ++batchDepth_;
}

void Engine::endBatch() {
    assert(batchDepth_ > 0);
    // Batches nest; only the outermost end activates anything.
    if (--batchDepth_ > 0) return;
    std::vector<GameObject*> created;
    // The list is moved out first, because callbacks below may open a batch of their own.
    created.swap(batch_);
    std::erase_if(created, [](const GameObject* go) { return go->destroyed_; });
    // Decide the batch roots before clearing the marks: children follow their root.
    std::vector<GameObject*> roots;
    for (GameObject* go : created) {
        Transform* p = go->transform().parent();
        // If the batch made A, B under A, and C under an older object, the roots are A and C; B is
        // reached through A.
        if (!p || !p->gameObject().inBatch_) roots.push_back(go);
    }
    for (GameObject* go : created)
        go->inBatch_ = false;
    for (GameObject* go : roots) {
        // Callbacks of an earlier root may have destroyed this one.
        if (go->destroyed_) continue;
        Transform* p = go->transform().parent();
        activateTree(*go, p ? p->gameObject().activeInHierarchy() : true);
    }
}

void Engine::attachComponent(GameObject& go, Component& c) {
    // Everything below relies on the owner: awake() and the other callbacks reach the engine
    // through it.
    c.owner_ = &go;
    c.ticks_ = c.classInfo().ticks;
    // A component joins only the lists of callbacks its class declares, so the others cost nothing
    // per frame. start() is left to runStarts().
    if (c.ticks_ & kTickFixedUpdate) fixedUpdaters_.push_back(&c);
    if (c.ticks_ & kTickUpdate) updaters_.push_back(&c);
    if (c.ticks_ & kTickLateUpdate) lateUpdaters_.push_back(&c);
    if (c.ticks_ & kTickGui) guiers_.push_back(&c);
    toStart_.push_back(&c);
    c.queuedForStart_ = true;
    if (go.activeInHierarchy_) {
        // Marked before the call, so an activation triggered from inside awake() does not wake it
        // twice.
        c.awoken_ = true;
        c.awake();
        // awake() may have disabled, deactivated or destroyed things, so the state is read again
        // before onEnable().
        if (c.enabled_ && go.activeInHierarchy_ && !c.dead_) enableComponent(c);
    }
}

// Works in two passes: first the flags of the whole tree, then the callbacks for objects whose
// state changed. A callback therefore sees the new state of its children and siblings, not a
// half-updated tree.
void Engine::activateTree(GameObject& go, bool parentActive) {
    // Collect first: callbacks may reshape the hierarchy while we deliver them. They may also
    // activate other trees, so each nesting level keeps buffers of its own, reused from frame
    // to frame.
    if (activationDepth_ == activationScratch_.size())
        activationScratch_.push_back(std::make_unique<ActivationScratch>());
    // The buffers sit behind unique_ptr, so this reference stays valid when a nested activation
    // adds another level to the vector.
    ActivationScratch& scratch = *activationScratch_[activationDepth_++];
    // Gives the level back on every way out, including an exception from a callback.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{activationDepth_};
    std::vector<GameObject*>& changed = scratch.changed;
    std::vector<std::pair<GameObject*, bool>>& stack = scratch.stack; // with its parent's state
    changed.clear();
    stack.clear();
    stack.emplace_back(&go, parentActive);
    while (!stack.empty()) {
        const auto [o, pa] = stack.back();
        stack.pop_back();
        // An object is active when it and all its ancestors are. If the parent is inactive, the
        // whole subtree becomes inactive whatever its own flags say.
        const bool now = pa && o->activeSelf_;
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changed.push_back(o);
        }
        // Pushed in reverse because the stack hands back the last one first: parents come before
        // children, and siblings keep their order.
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.emplace_back(&(*it)->gameObject(), now);
    }
    for (GameObject* o : changed) {
        if (o->destroyed_) continue;
        // The state is read now, not remembered from the first pass, because an earlier callback
        // may have switched this object back.
        if (o->activeInHierarchy_)
            deliverActivation(*o);
        else
            deliverDeactivation(*o);
    }
}

// Any ancestor still in a batch postpones the work, not just the object itself.
void Engine::refreshActive(GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().inBatch_) return; // activated when the batch ends
    Transform* p = go.transform().parent();
    activateTree(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void Engine::deliverActivation(GameObject& go) {
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        // Re-checked for each component: an earlier awake() or onEnable() may have switched the
        // object off.
        if (c.dead_ || !go.activeInHierarchy_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && go.activeInHierarchy_ && !c.dead_) enableComponent(c);
    }
}

void Engine::deliverDeactivation(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!c.dead_) disableComponent(c);
    }
    // Sequences and delayed calls end here for good; activating the object again does not bring
    // them back. Disabling a single component leaves its own running.
    stopSequencesOf(go);
    cancelInvokesOf(go);
}

void Engine::enableComponent(Component& c) {
    startsPending_ = true; // the one way a component not yet started comes to be active and enabled
    // enableDelivered_ pairs the callbacks: onEnable() is not repeated without an onDisable()
    // between. It is set before the call, so re-entry cannot deliver it twice.
    if (c.enableDelivered_) return;
    c.enableDelivered_ = true;
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.onDisable();
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::destroy(GameObject& object, float delay) {
    if (object.destroyed_) return;
    // The delay counts in game time. A delayed request does not set pendingDestroy_, so a later
    // request without delay can still overtake it.
    if (delay > 0.0f) {
        delayedDestroys_.push_back({&object, time_.time + delay});
        return;
    }
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingDestroy_.push_back(&object);
}

void Engine::destroy(Component& component) {
    // The same component may be queued twice; destroyComponentNow() ignores the second entry
    // because dead_ is set by then.
    if (component.dead_) return;
    pendingComponentDestroy_.push_back(&component);
}

void Engine::destroyImmediate(GameObject& object) {
    if (!object.destroyed_) destroyNow(object);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // The root is what gets kept, since unloadScene() decides root by root and a kept root saves
    // its whole tree.
    GameObject& root = object.transform().root().gameObject();
    if (std::find(kept_.begin(), kept_.end(), &root) == kept_.end()) kept_.push_back(&root);
}

void Engine::destroyNow(GameObject& go) {
    if (go.destroyed_) return;
    // Disable callbacks first, for the whole subtree, as a deactivation would.
    if (go.activeInHierarchy_) {
        // Switching the object's own flag off makes activateTree() turn the entire subtree
        // inactive; the flag is then restored, so it shows the object's setting again.
        const bool self = go.activeSelf_;
        go.activeSelf_ = false;
        activateTree(go, true);
        go.activeSelf_ = self;
    }
    // The list grows while it is walked, which yields the subtree level by level, parents before
    // children.
    std::vector<GameObject*> subtree{&go};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform().children())
            subtree.push_back(&c->gameObject());
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            if (c->dead_) continue;
            // A component that was never woken gets no onDestroy().
            if (c->awoken_) c->onDestroy();
        }
    }
    // Handles are retired in a second pass, after the onDestroy() calls above, so those callbacks
    // can still resolve handles to other members of the subtree.
    for (GameObject* o : subtree) {
        stopSequencesOf(*o);
        cancelInvokesOf(*o);
        for (auto& c : o->components_) {
            c->dead_ = true;
            c->retireHandle();
        }
        indexName(*o, false);
        indexTag(*o, false);
        std::erase(kept_, o);
        o->transform_.retireHandle();
        o->retireHandle();
    }
    go.transform().setParent(nullptr, false);
    // Memory goes at the next compaction, so loops that hold these pointers stay valid.
    for (GameObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        if (it != objects_.end()) {
            // The last object fills the gap: removing B from A, B, C, D leaves A, D, C. This
            // avoids shifting the rest, but objects_ and roots() do not keep creation order.
            graveyard_.push_back(std::move(*it));
            *it = std::move(objects_.back());
            objects_.pop_back();
        }
    }
    needsCompaction_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    if (c.dead_) return;
    GameObject& go = c.gameObject();
    // Same order as for objects: onDisable(), onDestroy(), then sequences and delayed calls, and
    // last the handle.
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    stopSequences(c);
    cancelInvoke(c, {});
    c.dead_ = true;
    c.retireHandle();
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        // The object lets go of the component at once, but its memory stays in the graveyard
        // because the update lists still point at it until compact().
        componentGraveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
    needsCompaction_ = true;
}

void Engine::sweepDestroyed() {
    // Swapped with buffers kept here, so both keep their capacity from frame to frame; callbacks
    // that destroy more fill the pending lists for the next round.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        sweepingComponents_.swap(pendingComponentDestroy_);
        for (Component* c : sweepingComponents_)
            destroyComponentNow(*c);
        sweepingComponents_.clear();
        sweepingObjects_.swap(pendingDestroy_);
        for (GameObject* go : sweepingObjects_) {
            if (Object::resolve(go->handle()) != go) continue; // already gone with a parent
            destroyNow(*go);
        }
        sweepingObjects_.clear();
    }
}

void Engine::compact() {
    // Must not run while a loop walks these lists, as it both erases entries and frees components.
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // The test reads dead_ from the component itself, so the lists have to be purged before the
    // graveyards free the memory.
    auto dead = [](const Component* c) { return c->dead_; };
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiers_, &toStart_})
        std::erase_if(*list, dead);
    std::erase_if(sequences_, [](const auto& e) { return e->cancelled || e->root.done(); });
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled || !i.target; });
    componentGraveyard_.clear();
    graveyard_.clear();
}

void Engine::unloadScene() {
    for (Subsystem* s : subsystems_)
        s->sceneUnloading();
    for (GameObject* root : roots())
        if (std::find(kept_.begin(), kept_.end(), root) == kept_.end()) destroyNow(*root);
    // Delayed calls and sequences hosted by the old scene ended with their objects.
    compact();
}

// ---------------------------------------------------------------------------------------------
// Per-frame callbacks

void Engine::runStarts() {
    // Index loop: starting may create objects whose components join the list.
    // Most frames start nothing: those still waiting after a pass are inactive or disabled, and
    // only an enable can change that. Only a pass that started one (or found one dead) compacts.
    if (!startsPending_) return;
    // Cleared before the pass, so that an enable made by a start() sets it again and the next
    // frame looks once more.
    startsPending_ = false;
    bool gone = false;
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        // The size is read anew each round: a component created by a start() can start within the
        // same pass if it is active and enabled.
        Component* c = toStart_[i];
        if (c->dead_ || c->started_) {
            gone = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call, so the component counts as started inside its own start().
        c->started_ = true;
        c->start();
        gone = true;
    }
    // Erased only after the loop, since erasing inside it would shift the indices.
    if (gone) std::erase_if(toStart_, [](const Component* c) { return c->dead_ || c->started_; });
}

void Engine::tick(std::vector<Component*>& list, void (Component::*fn)()) {
    // Components added during the loop are not started yet and are skipped below.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked right before each call, because an earlier callback in this pass may have
        // disabled, deactivated or destroyed this component. Dead ones stay in the list until
        // compact().
        if (c->dead_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        (c->*fn)();
    }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::invoke(Component& target, std::string_view method, float delay, float rate, bool repeating) {
    const MethodInfo* m = target.classInfo().method(method);
    if (!m) {
        logOnce(target.classInfo().name + ": no method named '" + std::string(method) + "' to invoke");
        return;
    }
    // A negative delay counts as zero, and repeating with a rate of zero or less becomes a single
    // call. Requests made while delayed calls are running go to the second list, because growing
    // invocations_ would invalidate the reference runInvocations() holds.
    Invocation inv{&target,          m,    time_.time + std::max(0.0f, delay), time_.time,
                   time_.frameCount, rate, repeating && rate > 0.0f,           false};
    (runningInvocations_ ? newInvocations_ : invocations_).push_back(inv);
}

// Entries are only marked here, as this may be called from inside a delayed call; runInvocations()
// or compact() removes them later.
void Engine::cancelInvoke(const Component& target, std::string_view method) {
    for (auto* list : {&invocations_, &newInvocations_})
        for (Invocation& i : *list)
            if (i.target.get() == &target && (method.empty() || i.method->name == method)) i.cancelled = true;
    needsCompaction_ = true;
}

bool Engine::isInvoking(const Component& target, std::string_view method) const {
    for (const auto* list : {&invocations_, &newInvocations_})
        for (const Invocation& i : *list)
            if (!i.cancelled && i.target.get() == &target && (method.empty() || i.method->name == method))
                return true;
    return false;
}

// Entries whose target no longer resolves are marked along with those of this object.
void Engine::cancelInvokesOf(const GameObject& go) {
    for (auto* list : {&invocations_, &newInvocations_})
        for (Invocation& i : *list)
            if (Component* c = i.target.get(); !c || &c->gameObject() == &go) i.cancelled = true;
    needsCompaction_ = true;
}

void Engine::runInvocations() {
    runningInvocations_ = true;
    for (std::size_t k = 0; k < invocations_.size(); ++k) {
        Invocation& inv = invocations_[k];
        if (inv.cancelled) continue;
        Component* c = inv.target.get();
        if (!c) {
            inv.cancelled = true;
            continue;
        }
        // A call needs its due time reached, the clock moved on since the request, and a later
        // frame. So a zero delay runs in the next frame at the earliest, and nothing runs while
        // game time stands still.
        if (time_.time + kTimeSlack < inv.due || time_.time <= inv.requested || time_.frameCount <= inv.frame)
            continue;
        // The call is skipped, not cancelled: one requested on an inactive object waits until the
        // object is active.
        if (!c->owner_->activeInHierarchy_) continue;
        const MethodInfo* m = inv.method;
        if (inv.repeating) {
            // The next due time counts from the last due time, so small delays do not add up. With
            // rate 0.1, due 1.0 and time 1.25, it runs once, becomes due at 1.1 and runs again
            // next frame: missed calls are caught up one per frame.
            inv.due += inv.rate;
            inv.requested = time_.time;
            inv.frame = time_.frameCount;
        } else {
            // Marked before the call, so the method finds itself no longer invoked and can request
            // itself again.
            inv.cancelled = true;
        }
        if (m->isSequence)
            startSequence(*c, m->sequence(*c, MethodArg{}));
        else
            m->call(*c, MethodArg{});
    }
    runningInvocations_ = false;
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
    // Calls requested during the loop join now and get their first chance next frame.
    for (Invocation& i : newInvocations_)
        invocations_.push_back(i);
    newInvocations_.clear();
}

// ---------------------------------------------------------------------------------------------
// Sequences

namespace detail {

namespace {
constexpr std::size_t kSequenceGrain = 64;                         // size classes, bytes
constexpr std::size_t kSequenceClasses = 32;                       // up to 2 KB a frame
constexpr std::size_t kSequenceBlock = 512 * 1024;                 // room for all a level runs at once
alignas(std::max_align_t) std::byte gSequenceBlock[kSequenceBlock]; // untouched pages cost nothing
std::size_t gSequenceUsed = 0;
// A freed frame stores the link to the next free one in its own first bytes, so the free lists
// need no memory of their own.
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* gSequenceFree[kSequenceClasses] = {};

std::size_t sequenceClass(std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 to 128 class 1, and 2048 class 31. Size 0 wraps round to a
    // huge class and so goes to the heap.
    return (size + kSequenceGrain - 1) / kSequenceGrain - 1;
}
bool inSequenceBlock(const void* p) {
    const auto* b = static_cast<const std::byte*>(p);
    return b >= gSequenceBlock && b < gSequenceBlock + kSequenceBlock;
}
} // namespace

// Tries a freed frame of the same class, then a fresh piece of the block, then the heap. There is
// no lock, so sequences must be created and freed on one thread.
void* sequenceAllocate(std::size_t size) {
    const std::size_t c = sequenceClass(size);
    if (c < kSequenceClasses) {
        if (FreeFrame* f = gSequenceFree[c]) {
            gSequenceFree[c] = f->next;
            return f;
        }
        // The size is rounded up to its class: a 100-byte frame takes 128 bytes, so any later
        // frame of class 1 fits in it.
        const std::size_t bytes = (c + 1) * kSequenceGrain;
        if (gSequenceUsed + bytes <= kSequenceBlock) {
            void* p = gSequenceBlock + gSequenceUsed;
            gSequenceUsed += bytes;
            return p;
        }
    }
    // Reached by frames over 2 KB and by smaller ones once the block is used up.
    return ::operator new(size);
}

void sequenceFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    // The address decides, not the size, because a small frame may have come from the heap when
    // the block was full.
    if (!inSequenceBlock(p)) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    // The size must be the one given at allocation, or the frame would join the list of another
    // class.
    const std::size_t c = sequenceClass(size);
    f->next = gSequenceFree[c];
    gSequenceFree[c] = f;
}

void beginWait(Sequence::promise_type& p, WaitKind kind, double seconds) {
    const TimeState& t = Engine::current().time();
    p.wait = kind;
    // The frame number keeps waits for seconds or a frame from ending in the frame they began,
    // even with zero seconds.
    p.frame = t.frameCount;
    p.due = t.time + seconds;
}
} // namespace detail

// Rethrows the exception in flight to learn its type. Nothing is passed on, so a failing sequence
// ends alone and the frame carries on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log().error("sequence failed: {}", e.what());
    } catch (...) {
        log().error("sequence failed with an unknown exception");
    }
}

SequenceId Engine::startSequence(Component& host, Sequence sequence) {
    if (!sequence.valid()) return 0;
    if (!host.owner_->activeInHierarchy_ || host.dead_) {
        log().error("sequence not started: object '{}' is inactive", host.owner_->path());
        return 0;
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = nextSequenceId_++;
    entry->root = std::move(sequence);
    entry->host = &host;
    // leaf is the coroutine that the next resume() continues; at the beginning that is the root
    // itself.
    entry->root.handle().promise().leaf = entry->root.handle();
    // The sequence may start others during its first run and make sequences_ grow. The entry
    // itself lives on the heap, so this pointer holds while the vector moves.
    SequenceEntry* e = entry.get();
    const SequenceId id = e->id;
    sequences_.push_back(std::move(entry));
    resume(*e); // runs at once up to its first wait
    return id;
}

void Engine::resume(SequenceEntry& e) {
    // A running sequence may start another, which runs at once inside it, so the outer id is saved
    // and put back.
    const SequenceId outer = runningSequence_;
    runningSequence_ = e.id;
    Sequence::Handle leaf = e.root.handle().promise().leaf;
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    runningSequence_ = outer;
    if (e.root.done()) {
        e.cancelled = true;
        needsCompaction_ = true;
    }
}

void Engine::resumeSequences(WaitKind slot) {
    // By index and with a fixed count, since a resumed sequence may append new ones.
    const std::size_t n = sequences_.size(); // those started during this pass wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *sequences_[i];
        if (e.cancelled || e.root.done()) continue;
        Component* host = e.host.get();
        // Only a vanished or inactive host ends the sequence; a merely disabled one does not.
        if (!host || !host->owner_->activeInHierarchy_) {
            e.cancelled = true;
            needsCompaction_ = true;
            continue;
        }
        const Sequence::promise_type& p = e.root.handle().promise().leaf.promise();
        bool ready = false;
        switch (slot) {
        case WaitKind::Seconds:
            // Frame waits share this slot with timed ones. Both need a later frame, so a wait
            // begun in this frame's update() is not over already.
            ready = (p.wait == WaitKind::Seconds && time_.time + kTimeSlack >= p.due &&
                     time_.frameCount > p.frame) ||
                    (p.wait == WaitKind::Frame && time_.frameCount > p.frame);
            break;
        case WaitKind::FixedStep:
        case WaitKind::EndOfFrame:
            // No frame test here: when a frame runs three fixed steps, a sequence waiting for
            // fixed steps resumes in each of them.
            ready = p.wait == slot;
            break;
        default:
            break;
        }
        if (ready) resume(e);
    }
}

// Only marks the entry, so a sequence may stop itself: it runs on to its next wait and is not
// resumed after that. An unknown id changes nothing.
void Engine::stopSequence(SequenceId id) {
    for (auto& e : sequences_)
        if (e->id == id) e->cancelled = true;
    needsCompaction_ = true;
}

void Engine::stopSequences(const Component& host) {
    // Entries whose host has gone are marked too, as no one is left to stop them.
    for (auto& e : sequences_)
        if (Component* h = e->host.get(); !h || h == &host) e->cancelled = true;
    needsCompaction_ = true;
}

void Engine::stopSequencesOf(const GameObject& go) {
    for (auto& e : sequences_)
        if (Component* h = e->host.get(); !h || &h->gameObject() == &go) e->cancelled = true;
    needsCompaction_ = true;
}

std::size_t Engine::runningSequences() const {
    // Entries that are finished or cancelled but not yet compacted are left out of the count.
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) {
        return !e->cancelled && !e->root.done();
    }));
}

// ---------------------------------------------------------------------------------------------
// Look-ups

void Engine::indexName(GameObject& go, bool add) {
    // Uses the object's present name, so a rename has to remove it under the old name before
    // changing it. A list that becomes empty stays in the map.
    auto& list = byName_[go.name_];
    if (add)
        list.push_back(&go);
    else
        std::erase(list, &go);
}

void Engine::indexTag(GameObject& go, bool add) {
    // Follows the same rule for tags: take the object out before its tag changes.
    auto& list = byTag_[go.tag_];
    if (add)
        list.push_back(&go);
    else
        std::erase(list, &go);
}

// For "Dock/Crane/Hook", each object named "Dock" is asked for "Crane/Hook" below it. The first
// part need not be a root. Only active results count, and among equal names the one indexed first
// wins.
GameObject* Engine::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* go : it->second) {
        if (slash == std::string_view::npos) {
            if (go->activeInHierarchy_ && !go->destroyed_) return go;
            continue;
        }
        if (Transform* t = go->transform().find(nameOrPath.substr(slash + 1));
            t && t->gameObject().activeInHierarchy_ && !t->gameObject().destroyed_)
            return &t->gameObject();
    }
    return nullptr;
}

// Inactive objects are found as well, but the whole text is taken as a name, so no paths.
GameObject* Engine::findAny(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (!go->destroyed_) return go;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy_ && !go->destroyed_) return go;
    return nullptr;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // Cleared even when the tag is unknown, so the caller never sees old results; the buffer's
    // capacity is kept for reuse.
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy_ && !go->destroyed_) out.push_back(go);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

// Returns a list of its own, so callers can destroy roots while walking it.
std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    roots(out);
    return out;
}

// Inactive roots are included; only destroyed ones are left out.
void Engine::roots(std::vector<GameObject*>& out) const {
    out.clear();
    // Room for every object and then some, so a kept buffer never grows mid-level.
    if (out.capacity() < objects_.size()) out.reserve(objects_.size() + 64);
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed_) out.push_back(o.get());
}

} // namespace hp
