#pragma once
// The tween facility: animates a value, a position, a rotation or a scale of an object over game
// time, with callbacks by method name. One per engine; the game calls the static helpers.
//
// Parameters (TweenArgs, names in any case):
//   time (s, default 1) | speed (units or degrees per second; replaces time) | delay (s, default 0)
//   easetype (curve name, default "easeOutExpo") | looptype ("none", "loop", "pingPong")
//   islocal (move and rotate in local space; default world) | ignoretimescale (real time)
//   value:  from, to (whole numbers on both make the callbacks receive whole numbers)
//   move:   position (vec3) or any of x, y, z        rotate: rotation (Euler degrees) or x, y, z
//   scale:  scale (vec3) or any of x, y, z (always the local scale)
//   onupdate (+ onupdatetarget): method called every step; value tweens pass the value
//   oncomplete (+ oncompletetarget): method called when the tween ends; targets default to the object
//
// A tween takes its first step in the frame after the request: values set "at once" beside it
// show for a frame. Each step applies the progress reached, calls onupdate, then advances.
// A tween refers to its object by handle: when the object is destroyed its tweens end quietly.
// While the object is inactive its tweens hold. Tweens of objects with a physics body step in the
// fixed step, all others after the frame's delayed calls and sequences.
#include "platform/runtime/Subsystem.h"
#include "platform/tween/TweenArgs.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace hp {

class Engine;
class GameObject;
namespace detail {
struct TweenState;
}

enum class TweenKind : std::uint8_t { Value, Move, Rotate, Scale };

class Tweens : public Subsystem {
  public:
    /// Joins the engine's frame; leaves it when destroyed.
    explicit Tweens(Engine& engine);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // On the running engine's facility (logs once and does nothing when it has none).
    static void valueTo(GameObject& object, const TweenArgs& args);
    static void moveTo(GameObject& object, const TweenArgs& args);
    static void rotateTo(GameObject& object, const TweenArgs& args);
    static void scaleTo(GameObject& object, const TweenArgs& args);
    /// The "from" kinds put the object at the given values at once and tween back to where it was.
    static void moveFrom(GameObject& object, const TweenArgs& args);
    static void rotateFrom(GameObject& object, const TweenArgs& args);
    static void scaleFrom(GameObject& object, const TweenArgs& args);
    /// Removes every tween of the object, waiting or running, without completion.
    static void stop(GameObject& object);
    /// Tweens of the object, waiting or running.
    static int count(const GameObject& object);
    /// Freezes every running tween and the remaining delay of waiting ones.
    static void pauseAll();
    static void resumeAll();
    static Tweens* instance();

    // The same on this facility.
    void add(TweenKind kind, GameObject& object, const TweenArgs& args, bool from = false);
    void stopOf(const GameObject& object);
    int countOf(const GameObject& object) const;
    void pause();
    void resume();
    /// Live tweens, all objects.
    std::size_t size() const;

    /// Tells which objects carry a physics body (set by the physics module; default none).
    void setHasBody(std::function<bool(const GameObject&)> test) { hasBody_ = std::move(test); }

    void fixedStep(float dt) override;
    void afterUpdate(float dt) override;
    /// Within a fixed step, after the physics step and its notifications.
    int order() const override { return 100; }

  private:
    using Tween = detail::TweenState;
    bool parse(Tween& t, GameObject& object, const TweenArgs& args);
    void step(bool fixedSlot, float dt);
    void advance(Tween& t, GameObject& object, float dt);
    void begin(Tween& t, GameObject& object);
    void complete(Tween& t, GameObject& object);
    void call(const Tween& t, const std::string& method, bool update, float value);
    void compact();

    Engine& engine_;
    std::function<bool(const GameObject&)> hasBody_;
    std::vector<std::unique_ptr<Tween>> live_;  // creation order; stable addresses
    std::vector<std::unique_ptr<Tween>> spare_; // ended tweens, reused so steady play allocates nothing
    bool anyDead_ = false;
};

} // namespace hp
