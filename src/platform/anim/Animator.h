#pragma once
// Plays an authored controller on its object: boolean and trigger parameters, one current
// state whose clip drives the object and its children, transitions that snap between states.
//
// Stepped by the Animators subsystem after the frame's update, in game time (time scale 0
// freezes it) unless `unscaledTime` is set. A trigger stays set until a transition consumes it;
// a boolean stays until changed. Enabling the animator, or activating its object, starts it
// over: parameters back to their defaults, the default state from its beginning. Each state
// is sampled at its time 0 in the first step after it is entered.
//
// In a scene: { "type": "Animator", "controller": "PopUp" } reads assets/animators/PopUp.json;
// "controller" may also be the controller object itself (see AnimatorController.h).
#include "platform/anim/AnimatorController.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class Animators;

class Animator : public Component {
    HP_CLASS(Animator)
  public:
    // Authored.
    std::shared_ptr<const AnimatorController> controller;
    bool unscaledTime = false; ///< runs in real time, on through pauses

    Animator();
    ~Animator() override;

    /// Replaces the controller; a running animator starts over with it.
    void setController(std::shared_ptr<const AnimatorController> c);

    // Parameters by name. Unknown names and the wrong kind log one line and do nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const; ///< also reads whether a trigger is set
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// Enters the state from its beginning (sampled in the next step); unknown names log once.
    void play(std::string_view stateName);

    /// The current state's name ("" without a controller).
    const std::string& stateName() const;
    bool isInState(std::string_view stateName) const { return stateName == this->stateName(); }
    /// Seconds since the current state was entered.
    double stateTime() const { return time_; }

    /// One step of `dt` seconds (the subsystem calls it; tests may too).
    void step(float dt);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Animators;
    struct Target {
        Ref<GameObject> object;
        Ref<Component> colour; // the ColorTarget among its components
    };

    void restart();
    void enter(int state);
    void resolveTargets();
    /// Samples the current state and calls its events in (from, time_]; false when an event
    /// changed the state or stopped the animator.
    bool sampleAndFire(double from);
    int transitionToTake() const;
    int param(std::string_view name, AnimatorController::ParamType type, const char* verb) const;
    void complain(const std::string& what) const;

    std::vector<bool> values_;     // per parameter
    std::vector<Target> targets_;  // per track of every state, state by state
    std::vector<int> firstTarget_; // per state: its first track's slot in targets_
    int state_ = -1;
    double time_ = 0.0;
    bool fresh_ = false;        // entered, not yet sampled
    std::uint32_t entries_ = 0; // counts state entries, to notice one made by an event
    Animators* system_ = nullptr;
    std::size_t slot_ = 0;
};

/// Reads the authored "controller": a file name under animators/ or an inline object.
void decodeValue(const Json& j, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx);

} // namespace hp
