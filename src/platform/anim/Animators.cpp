/*
 * Keeps a list of running animators and steps each with game or real time, and caches the
 * controllers it loads by name. Each animator remembers its slot in the list, so stopping one
 * needs no search; the slots must be renumbered whenever the list closes up.
 */
#include "platform/anim/Animators.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <algorithm>

namespace hp {

Animators::Animators(Engine& engine, std::filesystem::path assetDir)
    : engine_(engine), assetDir_(std::move(assetDir)) {
    running_.reserve(256);
    engine_.addSubsystem(*this);
}

Animators::~Animators() {
    // Either may go first; an engine that is gone no longer counts as current.
    if (Engine::currentOrNull() == &engine_) engine_.removeSubsystem(*this);
    // Animators that outlive the subsystem must not keep a pointer to it.
    for (Animator* a : running_)
        if (a) a->system_ = nullptr;
}

std::shared_ptr<const AnimatorController> Animators::controller(std::string_view name, LoadContext& ctx) {
    const std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    LoadContext file("animators/" + key + ".json");
    auto c = AnimatorController::load(assetDir_ / "animators" / (key + ".json"), file);
    ctx.addErrors(file.errors());
    // Failures are not cached, so asking again reads the file again and reports its problems
    // again.
    if (c) cache_.emplace(key, c);
    return c;
}

void Animators::afterUpdate(float dt) {
    const TimeState& t = engine_.time();
    // Real time gets the frame cap too: 0.5 s with a maximum of 0.1 steps 0.1.
    const float real = std::min(t.unscaledDeltaTime, t.maximumDeltaTime);
    stepping_ = true;
    // Index loop: an event may start or stop animators.
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (Animator* a = running_[i]) {
            const float d = a->unscaledTime ? real : dt;
            if (d > 0.0f) a->step(d);
        }
    stepping_ = false;
    // Closes the gaps left during the loop: [A, null, C] becomes [A, C], and C's slot goes from 2
    // to 1.
    std::erase(running_, nullptr);
    for (std::size_t i = 0; i < running_.size(); ++i)
        running_[i]->slot_ = i;
}

std::size_t Animators::running() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](Animator* a) { return a; }));
}

void Animators::add(Animator& a) {
    a.system_ = this;
    a.slot_ = running_.size();
    // The stepping loop rereads the size, so an animator added by an event is still reached in the
    // same pass.
    running_.push_back(&a);
}

void Animators::remove(Animator& a) {
    // The slot is used unchecked: `a` must be in the list. During a step the null stays, so no
    // animator shifts under the loop's index and gets skipped.
    running_[a.slot_] = nullptr;
    a.system_ = nullptr;
    if (stepping_) return;
    std::erase(running_, nullptr);
    for (std::size_t i = 0; i < running_.size(); ++i)
        running_[i]->slot_ = i;
}

void registerAnimClasses() {
    ClassRegistry::add(Animator::staticClass());
}

} // namespace hp
