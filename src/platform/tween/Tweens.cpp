/*
 * Runs tweens: timed changes to a number or to an object's position, rotation or scale. The static
 * start calls find the engine's Tweens and go to add(), which parses the arguments into a
 * TweenState and appends it to live_. fixedStep() and afterUpdate() drive step(), which hands each
 * due tween to advance(); that waits out the delay, calls begin() once, applies the curve and ends
 * in complete(). Stopping only sets a dead flag, because callbacks can ask for it in the middle of
 * the loop; compact() later moves dead states to spare_ for reuse.
 */
#include "platform/tween/Tweens.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Reflect.h"
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace hp {

namespace {
// Game time is a sum of float steps: a 1 s tween stepped 50 times by 0.02 s ends on the 50th.
constexpr double kTimeSlack = 1e-6;

enum class Loop : std::uint8_t { None, Restart, PingPong };

// Indexed by TweenKind for log lines, so the order must match that enum.
constexpr std::array<std::string_view, 4> kKindNames{"value", "move", "rotate", "scale"};
} // namespace

namespace detail {
// One tween: what was asked, then its run-time state.
struct TweenState {
    // What was asked.
    Ref<GameObject> object;
    TweenKind kind = TweenKind::Value;
    Ease curve = Ease::EaseOutExpo;
    Loop loop = Loop::None;
    // Picks local or world space for move and rotate; scale tweens ignore it.
    bool local = false;
    bool unscaled = false;
    bool whole = false;     // value tween with whole-number ends
    float time = 1.0f;      // seconds
    float speed = 0.0f;     // > 0 replaces time
    glm::vec3 target{0.0f}; // move, rotate, scale: the coordinates given in `given`
    std::uint8_t given = 0; // bit i: coordinate i was given
    // Ends of a value tween; the other kinds use start and end below.
    float from = 0.0f, to = 0.0f;
    bool hasFrom = false, hasTo = false;
    std::string onUpdate, onComplete;
    Ref<GameObject> updateTarget, completeTarget;

    // Run-time state.
    bool fixed = false; // steps in the fixed step
    // Set by begin() once the delay has run out. Loops leave it set, so the delay is not repeated.
    bool started = false;
    bool paused = false;
    // Marks the state for compact(). It stays allocated until then, so references held further up
    // the call stack remain valid.
    bool dead = false;
    // Frame in which the tween was added; step() leaves it alone until a later frame.
    std::int64_t bornFrame = 0;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    // Fraction of the time used, before easing. 1 means the next advance() completes the tween.
    float progress = 0.0f;
    glm::vec3 start{0.0f}, end{0.0f};

    // Returns a recycled state to its defaults, dropping its object references, so nothing from
    // the last tween leaks into the next.
    void reset() {
        std::string u = std::move(onUpdate), c = std::move(onComplete); // keep their buffers
        u.clear();
        c.clear();
        *this = TweenState{};
        onUpdate = std::move(u);
        onComplete = std::move(c);
    }
};
} // namespace detail

namespace {

using Value = TweenArgs::Value;
using Tween = detail::TweenState;

// Outcome of reading one parameter. Anything but Ok becomes a log line in parse(), and the tween
// carries on without that parameter.
enum class Parsed : std::uint8_t { Ok, WrongType, UnknownName, NotForKind };

// Like the readers below, leaves the output untouched on a wrong type, so the default stays in
// force.
Parsed number(const Value& v, float& out) {
    if (!v.isNumber()) return Parsed::WrongType;
    out = v.number();
    return Parsed::Ok;
}
Parsed flag(const Value& v, bool& out) {
    if (v.kind() != Value::Kind::Bool) return Parsed::WrongType;
    out = v.flag();
    return Parsed::Ok;
}
Parsed text(const Value& v, std::string& out) {
    if (v.kind() != Value::Kind::String) return Parsed::WrongType;
    out = v.text();
    return Parsed::Ok;
}
Parsed object(const Value& v, Ref<GameObject>& out) {
    if (v.kind() != Value::Kind::Object) return Parsed::WrongType;
    out = v.object();
    return Parsed::Ok;
}
Parsed coordinate(Tween& t, const Value& v, int axis) {
    if (t.kind == TweenKind::Value) return Parsed::NotForKind;
    if (!v.isNumber()) return Parsed::WrongType;
    t.target[axis] = v.number();
    // Records the axis as given, so overlay() can tell an explicit 0 from a coordinate that was
    // never set.
    t.given |= static_cast<std::uint8_t>(1u << axis);
    return Parsed::Ok;
}
Parsed vector(Tween& t, const Value& v, TweenKind kind) {
    if (t.kind != kind) return Parsed::NotForKind;
    if (v.kind() != Value::Kind::Vec3) return Parsed::WrongType;
    t.target = v.vec();
    // Binary 111: all three axes count as given. Parameters are read in list order, so an \"x\"
    // after \"position\" replaces one axis, while a \"position\" after \"x\" replaces them all.
    t.given = 7;
    return Parsed::Ok;
}
Parsed end(Tween& t, const Value& v, float& out, bool& has) {
    if (t.kind != TweenKind::Value) return Parsed::NotForKind;
    if (!v.isNumber()) return Parsed::WrongType;
    out = v.number();
    has = true;
    return Parsed::Ok;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr std::pair<std::string_view, Loop> kLoops[] = {
    {"none", Loop::None}, {"loop", Loop::Restart}, {"pingPong", Loop::PingPong}};

// One accepted parameter: its key, the words that complete the log line \"wants ...\", and the
// function that stores it in the tween. A new parameter needs only a new row in kParams.
struct Param {
    std::string_view name;
    std::string_view wants;
    Parsed (*read)(Tween&, const Value&);
};
// Names are lower case: TweenArgs folds them.
constexpr Param kParams[] = {
    {"time", "a number", [](Tween& t, const Value& v) { return number(v, t.time); }},
    {"speed", "a number", [](Tween& t, const Value& v) { return number(v, t.speed); }},
    {"delay", "a number",
     [](Tween& t, const Value& v) {
         // number() writes a float but delayLeft is a double, hence the local. A wrong type leaves
         // the delay at 0.
         float d = 0.0f;
         Parsed r = number(v, d);
         t.delayLeft = d;
         return r;
     }},
    {"easetype", "a curve name",
     [](Tween& t, const Value& v) {
         if (v.kind() != Value::Kind::String) return Parsed::WrongType;
         auto e = easeByName(v.text());
         if (!e) return Parsed::UnknownName;
         t.curve = *e;
         return Parsed::Ok;
     }},
    {"looptype", "\"none\", \"loop\" or \"pingPong\"",
     [](Tween& t, const Value& v) {
         if (v.kind() != Value::Kind::String) return Parsed::WrongType;
         // TweenArgs folds only the keys, not the values, so the loop names are compared here
         // without regard to case.
         for (const auto& [name, loop] : kLoops)
             if (sameLetters(name, v.text())) {
                 t.loop = loop;
                 return Parsed::Ok;
             }
         return Parsed::UnknownName;
     }},
    {"islocal", "true or false", [](Tween& t, const Value& v) { return flag(v, t.local); }},
    {"ignoretimescale", "true or false", [](Tween& t, const Value& v) { return flag(v, t.unscaled); }},
    {"from", "a number",
     [](Tween& t, const Value& v) {
         // Stays true only if both ends are ints, in whichever order they come. From 0 to 10 is
         // whole; from 0 to 10.0f is not, because the second end clears the flag.
         t.whole = v.kind() == Value::Kind::Int && (!t.hasTo || t.whole);
         return end(t, v, t.from, t.hasFrom);
     }},
    {"to", "a number",
     [](Tween& t, const Value& v) {
         t.whole = v.kind() == Value::Kind::Int && (!t.hasFrom || t.whole);
         return end(t, v, t.to, t.hasTo);
     }},
    {"x", "a number", [](Tween& t, const Value& v) { return coordinate(t, v, 0); }},
    {"y", "a number", [](Tween& t, const Value& v) { return coordinate(t, v, 1); }},
    {"z", "a number", [](Tween& t, const Value& v) { return coordinate(t, v, 2); }},
    {"position", "a vector", [](Tween& t, const Value& v) { return vector(t, v, TweenKind::Move); }},
    {"rotation", "a vector", [](Tween& t, const Value& v) { return vector(t, v, TweenKind::Rotate); }},
    {"scale", "a vector", [](Tween& t, const Value& v) { return vector(t, v, TweenKind::Scale); }},
    {"onupdate", "a method name", [](Tween& t, const Value& v) { return text(v, t.onUpdate); }},
    {"oncomplete", "a method name", [](Tween& t, const Value& v) { return text(v, t.onComplete); }},
    {"onupdatetarget", "an object", [](Tween& t, const Value& v) { return object(v, t.updateTarget); }},
    {"oncompletetarget", "an object", [](Tween& t, const Value& v) { return object(v, t.completeTarget); }},
};

glm::vec3 read(const Tween& t, const Transform& tr) {
    switch (t.kind) {
    case TweenKind::Move:
        return t.local ? tr.localPosition() : tr.position();
    case TweenKind::Rotate:
        return t.local ? tr.localEulerAngles() : tr.eulerAngles();
    default:
        return tr.localScale();
    }
}

void write(const Tween& t, Transform& tr, glm::vec3 v) {
    switch (t.kind) {
    case TweenKind::Move:
        t.local ? tr.setLocalPosition(v) : tr.setPosition(v);
        break;
    case TweenKind::Rotate:
        t.local ? tr.setLocalEulerAngles(v) : tr.setEulerAngles(v);
        break;
    default:
        tr.setLocalScale(v);
        break;
    }
}

/// The given coordinates over `base`.
glm::vec3 overlay(const Tween& t, glm::vec3 base) {
    // Axes that were not given keep the base value: with only x = 5 given, a base of (1, 2, 3)
    // becomes (5, 2, 3).
    for (int i = 0; i < 3; ++i)
        if (t.given & (1u << i)) base[i] = t.target[i];
    return base;
}

// Null means the request is dropped: silently when there is no engine, with a log line when the
// engine has no Tweens.
Tweens* facility() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    Tweens* t = e->subsystem<Tweens>();
    if (!t) e->logOnce("tween requested, but this engine has no tween facility");
    return t;
}

} // namespace

// ---------------------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine) {
    live_.reserve(256);
    spare_.reserve(256);
    // Registers this object so that facility() can find it; the destructor takes it out again, so
    // the lookup cannot return a destroyed object.
    engine_.addSubsystem(*this);
}

Tweens::~Tweens() {
    engine_.removeSubsystem(*this);
}

Tweens* Tweens::instance() {
    return facility();
}

void Tweens::valueTo(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Value, o, a);
}
void Tweens::moveTo(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Move, o, a);
}
void Tweens::rotateTo(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Rotate, o, a);
}
void Tweens::scaleTo(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Scale, o, a);
}
void Tweens::moveFrom(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Move, o, a, true);
}
void Tweens::rotateFrom(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Rotate, o, a, true);
}
void Tweens::scaleFrom(GameObject& o, const TweenArgs& a) {
    if (auto* f = facility()) f->add(TweenKind::Scale, o, a, true);
}
void Tweens::stop(GameObject& o) {
    if (auto* f = facility()) f->stopOf(o);
}
int Tweens::count(const GameObject& o) {
    auto* f = facility();
    return f ? f->countOf(o) : 0;
}
void Tweens::pauseAll() {
    if (auto* f = facility()) f->pause();
}
void Tweens::resumeAll() {
    if (auto* f = facility()) f->resume();
}

// Takes a state from spare_ when there is one, so steady use does not allocate a new state per
// tween. A request that parse() refuses goes straight back there.
void Tweens::add(TweenKind kind, GameObject& object, const TweenArgs& args, bool from) {
    std::unique_ptr<Tween> owned;
    if (!spare_.empty()) {
        owned = std::move(spare_.back());
        spare_.pop_back();
    } else {
        owned = std::make_unique<Tween>();
    }
    Tween& t = *owned;
    t.kind = kind;
    t.object = &object;
    if (!parse(t, object, args)) {
        t.reset();
        spare_.push_back(std::move(owned));
        return;
    }
    // Decided once, here: a body added or removed later does not move the tween to the other step.
    t.fixed = hasBody_ && hasBody_(object);
    t.bornFrame = engine_.time().frameCount;
    if (from && kind != TweenKind::Value) {
        // Jump to the given values now; the tween then returns to where the object was.
        Transform& tr = object.transform();
        // Read before the write below, as this is the value the tween returns to. The jump happens
        // at once, even when the tween has a delay.
        const glm::vec3 here = read(t, tr);
        write(t, tr, overlay(t, here));
        t.target = here;
        t.given = 7;
    }
    live_.push_back(std::move(owned));
}

// Fills the tween from the arguments and logs what it cannot use. Only a value tween without both
// ends is refused; other mistakes leave the default or an adjusted value in place.
bool Tweens::parse(Tween& t, GameObject& object, const TweenArgs& args) {
    const std::string_view kind = kKindNames[static_cast<std::size_t>(t.kind)];
    for (const TweenArgs::Entry& e : args.entries()) {
        const Param* p = nullptr;
        for (const Param& q : kParams)
            if (q.name == e.key) p = &q;
        if (!p) {
            engine_.logOnce(std::string(kind) + " tween on '" + object.path() + "': unknown parameter '" +
                            e.key + "'");
            continue;
        }
        switch (p->read(t, e.value)) {
        case Parsed::Ok:
            break;
        case Parsed::WrongType:
            engine_.logOnce(std::string(kind) + " tween on '" + object.path() + "': parameter '" + e.key +
                            "' wants " + std::string(p->wants));
            break;
        case Parsed::UnknownName:
            engine_.logOnce(std::string(kind) + " tween on '" + object.path() + "': unknown " + e.key + " '" +
                            e.value.text() + "'");
            break;
        case Parsed::NotForKind:
            engine_.logOnce(std::string(kind) + " tween on '" + object.path() + "': parameter '" + e.key +
                            "' does nothing here");
            break;
        }
    }
    if (t.kind == TweenKind::Value && !(t.hasFrom && t.hasTo)) {
        engine_.logOnce("value tween on '" + object.path() + "': needs both 'from' and 'to'; not started");
        return false;
    }
    // Looks at the arguments as well, since speed is also 0 when it was simply not given, which
    // needs no log line.
    if (args.find("speed") && t.speed <= 0.0f) {
        engine_.logOnce(std::string(kind) + " tween on '" + object.path() +
                        "': 'speed' must be above 0; using 'time'");
        t.speed = 0.0f;
    }
    if (t.delayLeft < 0.0) t.delayLeft = 0.0;
    return true;
}

// Handles are compared, so no object has to be looked up. Delayed and paused tweens are stopped
// too, and none of them gets its onComplete call.
void Tweens::stopOf(const GameObject& object) {
    for (auto& t : live_)
        if (!t->dead && t->object.handle() == object.handle()) t->dead = anyDead_ = true;
}

int Tweens::countOf(const GameObject& object) const {
    int n = 0;
    for (const auto& t : live_)
        if (!t->dead && t->object.handle() == object.handle()) ++n;
    return n;
}

// Marks only the tweens that exist now; one added afterwards runs normally.
void Tweens::pause() {
    for (auto& t : live_)
        t->paused = true;
}

void Tweens::resume() {
    for (auto& t : live_)
        t->paused = false;
}

// Dead states stay in live_ until the next compact(), so the vector's own size could be too high.
std::size_t Tweens::size() const {
    std::size_t n = 0;
    for (const auto& t : live_)
        n += t->dead ? 0 : 1;
    return n;
}

void Tweens::fixedStep(float dt) {
    step(true, dt);
}

void Tweens::afterUpdate(float dt) {
    step(false, dt);
}

// Runs the tweens of one slot. Each tween belongs to either the fixed step or the update, so it is
// not advanced by both.
void Tweens::step(bool fixedSlot, float dt) {
    const std::int64_t frame = engine_.time().frameCount;
    // Index loop: callbacks may start tweens (appended; they wait for the next frame) or stop them.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Refers to the state, not to the vector's slot: a callback that adds a tween may
        // reallocate live_, but the state itself does not move.
        Tween& t = *live_[i];
        if (t.dead || t.fixed != fixedSlot || t.bornFrame >= frame) continue;
        GameObject* go = t.object.get();
        if (!go) { // destroyed: ends without a word, paused or not
            t.dead = anyDead_ = true;
            continue;
        }
        // An inactive object holds its tween still: neither delay nor elapsed time moves on until
        // it is active again.
        if (t.paused || !go->activeInHierarchy()) continue;
        // Tweens in the fixed slot use the fixed dt even when ignoretimescale is set.
        advance(t, *go, t.unscaled && !fixedSlot ? engine_.time().unscaledDeltaTime : dt);
    }
    // Only after the loop, because compacting shifts the indexes and recycles states that are
    // still in use inside it.
    if (anyDead_) compact();
}

// Shows the current progress first and adds dt afterwards, so the first step shows the start
// value. With time 0.1 and steps of 0.05, the steps show progress 0 and 0.5, and the third
// completes.
void Tweens::advance(Tween& t, GameObject& go, float dt) {
    if (!t.started) {
        t.delayLeft -= dt;
        // The step that uses up the delay goes on to start the tween; any time left over from that
        // step is not carried into it.
        if (t.delayLeft > kTimeSlack) return;
        begin(t, go);
        if (t.dead) return;
    }
    if (t.progress >= 1.0f) {
        complete(t, go);
        return;
    }
    const float f = ease(t.curve, t.progress);
    if (t.kind == TweenKind::Value) {
        call(t, t.onUpdate, true, t.from + (t.to - t.from) * f);
    } else {
        write(t, go.transform(), t.start + (t.end - t.start) * f);
        call(t, t.onUpdate, false, 0.0f);
    }
    t.elapsed += dt;
    // The comparison comes first, so a time of 0, possible in a later round of a loop, is never
    // used as a divisor.
    t.progress = t.elapsed + kTimeSlack >= t.time ? 1.0f : static_cast<float>(t.elapsed / t.time);
}

// Fixes the ends and the duration. This waits until the delay is over, so the tween starts from
// where the object is by then, not from where it was when the tween was requested.
void Tweens::begin(Tween& t, GameObject& go) {
    t.started = true;
    float distance = 0.0f;
    if (t.kind == TweenKind::Value) {
        distance = std::fabs(t.to - t.from);
    } else {
        t.start = read(t, go.transform());
        t.end = overlay(t, t.start);
        if (t.kind == TweenKind::Rotate)
            for (int i = 0; i < 3; ++i) { // the short way round, each angle on its own
                // From 350 to 10 the difference is -340, so the end becomes 370 and the object
                // turns 20 degrees forward. A difference of exactly 180 is left as it is.
                while (t.end[i] - t.start[i] > 180.0f)
                    t.end[i] -= 360.0f;
                while (t.end[i] - t.start[i] < -180.0f)
                    t.end[i] += 360.0f;
            }
        const glm::vec3 d = t.end - t.start;
        distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A new move, rotate or scale replaces the running one of its kind on this object.
        for (auto& other : live_)
            if (other.get() != &t && other->started && !other->dead && other->kind == t.kind &&
                other->object.handle() == t.object.handle())
                other->dead = anyDead_ = true;
    }
    // A distance of 10 at speed 5 takes 2 seconds. For rotations the distance is measured after
    // the angles were brought to the short way round.
    if (t.speed > 0.0f) t.time = distance / t.speed;
    t.elapsed = 0.0;
    // With no time to run, the tween completes in this same step.
    t.progress = t.time > 0.0f ? 0.0f : 1.0f;
}

// Applies the exact end value instead of the curve's, since a curve such as easeOutExpo stops just
// short of 1, then ends the tween or sets up its next round.
void Tweens::complete(Tween& t, GameObject& go) {
    if (t.kind == TweenKind::Value) {
        call(t, t.onUpdate, true, t.to);
    } else {
        write(t, go.transform(), t.end);
    }
    switch (t.loop) {
    case Loop::None:
        t.dead = anyDead_ = true;
        break;
    case Loop::PingPong:
        // The next round runs the same curve from the other end. The swap must follow the write
        // above, which still needs the old end.
        std::swap(t.start, t.end);
        std::swap(t.from, t.to);
        [[fallthrough]];
    case Loop::Restart:
        // begin() is not called again, so a loop keeps its first start, end and duration.
        t.elapsed = 0.0;
        t.progress = 0.0f;
        break;
    }
    // Comes last, so a callback that counts tweens no longer finds one that has ended. A looping
    // tween makes this call after each round.
    call(t, t.onComplete, false, 0.0f);
}

void Tweens::call(const Tween& t, const std::string& method, bool update, float value) {
    if (method.empty()) return;
    const Ref<GameObject>& named = update ? t.updateTarget : t.completeTarget;
    // A named target that is gone gets nothing; no name means the tween's own object.
    GameObject* target = named.handle().index != 0 ? named.get() : t.object.get();
    if (!target) return;
    // Only updates of value tweens pass an argument; the other calls name just the method.
    if (t.kind != TweenKind::Value || !update)
        callMethod(*target, method);
    else if (t.whole)
        callMethod(*target, method, MethodArg::of(mathf::roundToInt(value)));
    else
        callMethod(*target, method, MethodArg::of(value));
}

// Moves the survivors to the front in their old order and the dead to spare_. With live, dead,
// live, the third state moves to slot 1 and the list shrinks to two.
void Tweens::compact() {
    anyDead_ = false;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (live_[i]->dead) {
            live_[i]->reset();
            spare_.push_back(std::move(live_[i]));
        } else {
            // When nothing has died yet this moves a unique_ptr onto itself, which leaves it
            // unchanged.
            live_[keep++] = std::move(live_[i]);
        }
    }
    // Everything past keep is a moved-from null pointer by now, so no state is destroyed here.
    live_.resize(keep);
}

} // namespace hp
