#pragma once
// An authored state graph: parameters, states with clips and the transitions between them.
// Immutable once read and shared by every animator that uses it.
//
// A file assets/animators/NAME.json (or an inline object in a scene):
//     { "parameters": [ { "name": "down", "type": "trigger" }, { "name": "db", "type": "bool", "default":
//     false } ],
//       "states": [ { "name": "idle" }, { "name": "down", "clip": { ... } } ],
//       "default": "idle",                       // the first state when left out
//       "transitions": [ { "from": "any", "to": "down", "conditions": [ { "param": "down" } ] },
//                        { "from": "down", "to": "idle", "exitTime": 1 } ] }
// A condition on a boolean names the value it needs ("value": true); one on a trigger has none.
// "exitTime" is in clip lengths (1 = the end of the first pass); a transition needs conditions,
// an exit time or both. Transitions snap ("duration" may only be 0).
#include "platform/anim/AnimationClip.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class LoadContext;

class AnimatorController {
  public:
    enum class ParamType : std::uint8_t { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        bool defaultValue = false;
    };
    struct Condition {
        int param = 0;
        bool value = true; ///< for a trigger: set
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1.0f; ///< in clip lengths; below 0: none
    };
    struct State {
        std::string name;
        bool hasClip = false;
        AnimationClip clip;
    };
    static constexpr int kAnyState = -1;

    /// Reads a controller. Problems go to ctx, one line each; null when there is any.
    static std::shared_ptr<const AnimatorController> parse(const Json& j, LoadContext& ctx);
    /// Reads a file; `ctx` names it in error lines.
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file,
                                                          LoadContext& ctx);

    /// Where it came from ("animators/PopUp.json"), for messages at play time.
    const std::string& label() const { return label_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    /// Index by name, or -1.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::string label_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

} // namespace hp
