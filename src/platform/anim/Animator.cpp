/*
 * Plays one state of a controller's graph at a time: a step advances the clock, writes the clip's
 * values to the object and its children, calls the events that came due, then takes at most one
 * transition. restart builds the parameter values and resolved targets that step indexes, so both
 * belong to the controller they were built from. Setters and play only change what later
 * evaluation sees. Events run other code in mid-step, so entries_ counts state entries and lets
 * the step notice that it has been moved elsewhere.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/Animators.h"
#include "platform/anim/ColorTarget.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hp {

using ParamType = AnimatorController::ParamType;

namespace {
// A loop shorter than a frame would otherwise call its events without bound.
constexpr int kMaxPassesPerStep = 8;
} // namespace

const ClassInfo& Animator::staticClass() {
    static const ClassInfo info = ClassBuilder<Animator>("Animator")
                                      .field("controller", &Animator::controller)
                                      .field("unscaledTime", &Animator::unscaledTime)
                                      .method("setTrigger", &Animator::setTrigger)
                                      .method("resetTrigger", &Animator::resetTrigger)
                                      .method("play", &Animator::play);
    return info;
}

// Room for a usual controller's parameters and tracks, made with the object, so one enabled
// mid-level (a hidden object shown) starts without the heap; a bigger one grows once.
Animator::Animator() {
    values_.reserve(32);
    targets_.reserve(32);
    firstTarget_.reserve(16);
}

Animator::~Animator() {
    // The system was handed a reference to this object in onEnable, so it has to let go before the
    // object is gone.
    if (system_) system_->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    if (isActiveAndEnabled()) {
        restart();
        return;
    }
    // Values of the old graph mean nothing to the new one; it starts when enabled.
    values_.clear();
    // A negative state makes step return at once until restart enters a state.
    state_ = -1;
}

// Each enable restarts: parameters return to their defaults and the default state begins at time
// 0, so nothing carries over from before a disable.
void Animator::onEnable() {
    restart();
    if (system_) return;
    if (Animators* s = engine().subsystem<Animators>())
        s->add(*this);
    else
        complain("no Animators subsystem; it will not play");
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
}

void Animator::restart() {
    values_.clear();
    state_ = -1;
    if (!controller) return;
    // One value per parameter, at the parameter's own index. Triggers begin unset whatever their
    // default says.
    for (const auto& p : controller->parameters())
        values_.push_back(p.type == ParamType::Bool && p.defaultValue);
    resolveTargets();
    enter(controller->defaultState());
}

// fresh_ makes the next step show time 0 before the clock moves. entries_ rises even when the same
// state is entered again, which comparing state_ would miss.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
    ++entries_;
}

// Looks up each track's object once, so playing needs no search by path; a child added later is
// found at the next restart. The result is one flat list, with firstTarget_ giving each state's
// start: states with 2, 0 and 3 tracks start at 0, 2 and 2, so the last state's second track is
// entry 3.
void Animator::resolveTargets() {
    targets_.clear();
    firstTarget_.clear();
    const auto& states = controller->states();
    for (std::size_t s = 0; s < states.size(); ++s) {
        // Recorded before the clip check so that states without a clip keep their place in the
        // list.
        firstTarget_.push_back(static_cast<int>(targets_.size()));
        if (!states[s].hasClip) continue;
        const auto& tracks = states[s].clip.tracks;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const auto& track = tracks[i];
            // Spelled out only for a complaint: a restart mid-level takes no heap.
            const auto where = [&] {
                return controller->label() + ": " + states[s].name + ": clip.tracks[" + std::to_string(i) + "]: ";
            };
            Target t;
            if (track.path.empty())
                t.object = &gameObject();
            else if (Transform* child = transform().find(track.path))
                t.object = &child->gameObject();
            else
                complain(where() + "no child '" + track.path + "'");
            if (t.object && track.property == TrackProperty::Color) {
                // The first component that takes a colour wins. It is kept as a Component, which
                // is why sampleAndFire casts it again.
                for (const auto& c : t.object->components())
                    if (dynamic_cast<ColorTarget*>(c.get())) {
                        t.colour = c.get();
                        break;
                    }
                if (!t.colour) complain(where() + "'" + t.object->path() + "' has nothing that takes a colour");
            }
            // Added even when nothing was found: a missing entry would shift the targets of the
            // tracks after it.
            targets_.push_back(t);
        }
    }
}

void Animator::step(float dt) {
    if (!controller || state_ < 0) return;
    const auto keep = controller; // an event may replace it
    // Events fire when later than `from` and no later than time_. Starting at -1 lets an event at
    // time 0 fire on the first step of a state.
    double from = -1.0;
    if (fresh_)
        fresh_ = false;
    else {
        from = time_;
        time_ += dt;
    }
    if (!sampleAndFire(from)) return;
    const int t = transitionToTake();
    if (t < 0) return;
    const auto& tr = controller->transitions()[t];
    // Triggers are used up by the transition that tested them; others stay set. Clearing comes
    // before the new state's events, so a trigger set by one of those is kept.
    for (const auto& c : tr.conditions)
        if (controller->parameters()[c.param].type == ParamType::Trigger) values_[c.param] = false;
    enter(tr.to);
    // The new state shows its first values and fires its time 0 events within this step, so fresh_
    // is cleared to let the next step advance. No further transition is tried until then, which
    // keeps a ring of transitions from spinning.
    fresh_ = false;
    sampleAndFire(-1.0);
}

// Applies the values first and calls events after, so an event sees the objects already posed.
// Returns false when the step must stop because this animator was disabled or entered a state
// during an event.
bool Animator::sampleAndFire(double from) {
    const auto& state = controller->states()[state_];
    if (!state.hasClip) return true;
    const AnimationClip& clip = state.clip;
    const float local = clip.localTime(time_);
    const int first = firstTarget_[state_];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        GameObject* go = targets_[first + i].object.get();
        if (!go) continue;
        const glm::vec4 v = clip.tracks[i].sample(local);
        switch (clip.tracks[i].property) {
        case TrackProperty::LocalPosition:
            go->transform().setLocalPosition(glm::vec3(v));
            break;
        case TrackProperty::LocalScale:
            go->transform().setLocalScale(glm::vec3(v));
            break;
        case TrackProperty::LocalEulerAngles:
            go->transform().setLocalEulerAngles(glm::vec3(v));
            break;
        case TrackProperty::Active:
            go->setActive(v.x > 0.5f);
            break;
        case TrackProperty::Color:
            if (Component* c = targets_[first + i].colour.get())
                dynamic_cast<ColorTarget*>(c)->setAnimatedColor(v);
            break;
        }
    }
    // An "active" track may just have switched off this very object; its events are then skipped.
    if (clip.events.empty() || !isActiveAndEnabled()) return isActiveAndEnabled();

    // Event times repeat every pass of a loop; a held clip has one pass.
    const double length = clip.length;
    int pass = 0, lastPass = 0;
    if (clip.loop) {
        // Passes count from state entry. With length 0.5, from 0.4 and time_ 1.3, passes 0 to 2
        // are visited, and an event at 0.2 falls at 0.2, 0.7 and 1.2; the last two fire.
        pass = from < 0.0 ? 0 : static_cast<int>(std::floor(from / length));
        lastPass = std::min(static_cast<int>(std::floor(time_ / length)), pass + kMaxPassesPerStep);
    }
    const std::uint32_t entry = entries_;
    for (; pass <= lastPass; ++pass)
        for (const auto& e : clip.events) {
            const double at = pass * length + e.time;
            if (at <= from || at > time_) continue;
            callMethod(gameObject(), e.method, e.arg());
            // The call may have used play or restarted the animator, so the remaining events of
            // the old state no longer apply.
            if (entries_ != entry || !isActiveAndEnabled()) return false;
        }
    return true;
}

int Animator::transitionToTake() const {
    const auto& state = controller->states()[state_];
    const double length = state.hasClip ? state.clip.length : 0.0;
    // time_ is not wrapped, so for a loop an exit time of 1.5 means one and a half passes. Without
    // a length the ratio is infinite and any exit time counts as reached.
    const double normalized = length > 0.0 ? time_ / length : INFINITY;
    const auto& list = controller->transitions();
    // Transitions from any state take precedence over the current state's own.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& tr = list[i];
            if (pass == 0 ? tr.from != AnimatorController::kAnyState : tr.from != state_) continue;
            // A negative exit time means there is none to wait for.
            if (tr.exitTime >= 0.0f && normalized < tr.exitTime) continue;
            bool holds = true, consumesTrigger = false;
            for (const auto& c : tr.conditions) {
                const bool trigger = controller->parameters()[c.param].type == ParamType::Trigger;
                // All conditions must hold; a transition without conditions depends on its exit
                // time alone. Among those that qualify in a pass, the first in list order is
                // taken.
                holds = holds && values_[c.param] == c.value;
                consumesTrigger = consumesTrigger || trigger;
            }
            // From any state into the current one only restarts it on a trigger; a boolean
            // that stays true would otherwise restart it every step.
            if (holds && pass == 0 && tr.to == state_ && !consumesTrigger) continue;
            if (holds) return static_cast<int>(i);
        }
    return -1;
}

// Returns the index only when the parameter exists and has the wanted type; otherwise it
// complains, naming the caller's verb, and returns -1.
int Animator::param(std::string_view name, ParamType type, const char* verb) const {
    if (!controller) {
        complain(std::string(verb) + " '" + std::string(name) + "': no controller");
        return -1;
    }
    const int i = controller->parameterIndex(name);
    if (i < 0)
        complain(std::string(verb) + ": no parameter named '" + std::string(name) + "'");
    else if (controller->parameters()[i].type != type)
        complain(std::string(verb) + ": '" + std::string(name) + "' is a " +
                 (type == ParamType::Bool ? "trigger" : "boolean"));
    else
        return i;
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = param(name, ParamType::Bool, "setBool");
    // Before the first restart values_ is empty and the value is dropped. One set while disabled
    // is lost too, since enabling goes back to the defaults.
    if (i >= 0 && static_cast<std::size_t>(i) < values_.size()) values_[i] = value;
}

// Accepts a trigger's name as well and tells whether it is still pending. Before values_ is
// filled, the answer is the authored default.
bool Animator::getBool(std::string_view name) const {
    const int i = controller ? controller->parameterIndex(name) : -1;
    if (i < 0) {
        complain("getBool: no parameter named '" + std::string(name) + "'");
        return false;
    }
    if (static_cast<std::size_t>(i) < values_.size()) return values_[i];
    return controller->parameters()[i].defaultValue;
}

// The trigger stays set until a transition that tests it is taken, resetTrigger clears it or the
// animator restarts.
void Animator::setTrigger(std::string_view name) {
    const int i = param(name, ParamType::Trigger, "setTrigger");
    if (i >= 0 && static_cast<std::size_t>(i) < values_.size()) values_[i] = true;
}

void Animator::resetTrigger(std::string_view name) {
    const int i = param(name, ParamType::Trigger, "resetTrigger");
    if (i >= 0 && static_cast<std::size_t>(i) < values_.size()) values_[i] = false;
}

// Starts the state from time 0 even if it is already playing, and leaves the parameters as they
// are.
void Animator::play(std::string_view stateName) {
    const int s = controller ? controller->stateIndex(stateName) : -1;
    if (s < 0) {
        complain("play: no state named '" + std::string(stateName) + "'");
        return;
    }
    // Inactive, it starts from the default state when it next runs anyway.
    if (isActiveAndEnabled()) enter(s);
}

const std::string& Animator::stateName() const {
    static const std::string none;
    return controller && state_ >= 0 ? controller->states()[state_].name : none;
}

void Animator::complain(const std::string& what) const {
    engine().logOnce("Animator on '" + gameObject().path() + "': " + what);
}

// Takes null for no controller, a string for a file fetched through the Animators subsystem, or an
// object parsed in place. The string form therefore needs a current engine that has that
// subsystem.
void decodeValue(const Json& j, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_string()) {
        Engine* engine = Engine::currentOrNull();
        Animators* system = engine ? engine->subsystem<Animators>() : nullptr;
        if (!system) return ctx.error("controller files need the Animators subsystem");
        out = system->controller(j.get<std::string>(), ctx);
        if (!out) ctx.error("controller '" + j.get<std::string>() + "' cannot be used");
    } else if (j.is_object()) {
        // Inline: its lines name the scene, the object and the field, then the place inside.
        LoadContext inner(ctx.file() + ": " + (ctx.objectPath().empty() ? "(file)" : ctx.objectPath()) +
                          ": " + ctx.fieldPath());
        out = AnimatorController::parse(j, inner);
        // Inline problems were gathered in a separate context with its own paths, so they are
        // copied over to count as errors of the outer load.
        ctx.addErrors(inner.errors());
    } else {
        ctx.error("expected the name of a controller file or a controller object");
    }
}

} // namespace hp
