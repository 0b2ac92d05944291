/*
 * Turns a JSON controller into a graph whose transitions and conditions refer to states and
 * parameters by index. Field tables built inside parse do the reading; their callbacks look names
 * up in the controller being filled, so parameters and states have to be in their lists before a
 * transition names them. load opens and parses a file, then hands the document to parse. Problems
 * gather in the LoadContext, and a failed context turns the result into null, so callers never
 * receive a half-read graph.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/runtime/FieldTable.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LoadContext.h"

#include <fstream>

namespace hp {

namespace {
struct ParamTypeRow {
    std::string_view name;
    AnimatorController::ParamType type;
};
constexpr ParamTypeRow kParamTypes[] = {
    {"bool", AnimatorController::ParamType::Bool},
    {"trigger", AnimatorController::ParamType::Trigger},
};

// Matches the text against kParamTypes. A value that is not a string or not in the table is
// reported and leaves `out` as it was.
void readParamType(const Json& j, AnimatorController::ParamType& out, LoadContext& ctx) {
    for (const ParamTypeRow& r : kParamTypes)
        if (j.is_string() && r.name == j.get<std::string>()) {
            out = r.type;
            return;
        }
    ctx.error("expected \"bool\" or \"trigger\"");
}

/// A name that must be there, not empty and not `taken` by an earlier sibling.
template <class Taken> void readName(const Json& j, std::string& out, Taken&& taken, LoadContext& ctx) {
    // Both failures return before `out` is written, so a rejected name is never stored.
    if (!j.is_string() || j.get<std::string>().empty()) return ctx.error("expected a non-empty name");
    std::string name = j.get<std::string>();
    if (taken(name)) return ctx.error("the name '" + name + "' is used twice");
    out = std::move(name);
}

// A transition as written: how many conditions it lists, good or not, decides whether it
// needs an exit time.
struct TransitionText {
    AnimatorController::Transition transition;
    std::size_t listed = 0;
};

// A condition before its parameter's kind decides whether it takes a value.
struct ConditionText {
    // Stays -1 until "param" names a known parameter.
    int param = -1;
    // Points into the JSON being read, so it must not outlive that document. Null means no "value"
    // was given, which differs from a given false.
    const Json* value = nullptr;
};
} // namespace

// Exact match by linear search. The position found is the number that conditions store, so the
// list's order must not change once transitions have been read.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const Json& j, LoadContext& ctx) {
    // Filled through a mutable pointer here and handed out as pointer to const, which is what lets
    // animators share it.
    auto c = std::make_shared<AnimatorController>();
    c->label_ = ctx.file();
    ctx.setObjectPath({});

    // The tables name the controller being read: names are unique among their siblings and
    // transitions refer to states and parameters by name.
    auto stateRef = [&c](bool allowAny) {
        // The inner function copies `allowAny`, since the outer call has returned by the time it
        // runs. It keeps `c` by reference, so it must not be used after parse returns.
        return [&c, allowAny](const Json& v, int& out, LoadContext& ctx) {
            out = 0;
            if (!v.is_string()) return ctx.error("expected the name of a state");
            const std::string name = v.get<std::string>();
            // Tested before the state names, so "any" in "from" means kAnyState even if a state
            // has that name. In "to" it is looked up like any other name.
            if (allowAny && name == "any") {
                out = kAnyState;
                return;
            }
            out = c->stateIndex(name);
            // stateIndex answers -1 for an unknown name, the same number as kAnyState. Putting 0
            // back keeps a misspelt "from" from turning into "any".
            if (out < 0) {
                out = 0;
                ctx.error("no state named '" + name + "'");
            }
        };
    };

    const auto parameter =
        FieldTable<Parameter>("expected {\"name\", \"type\"}")
            .required("name", &Parameter::name,
                      [&c](const Json& v, std::string& out, LoadContext& ctx) {
                          // A parameter joins the list after it has been read, so this lookup
                          // finds earlier siblings and never the entry itself.
                          readName(v, out, [&c](const std::string& n) { return c->parameterIndex(n) >= 0; }, ctx);
                      })
            .required("type", &Parameter::type, readParamType)
            .field("default", [](Parameter& p, const Json& v, LoadContext& ctx) {
                // The type is Bool until "type" has been read, so this test relies on "type" being
                // handled before "default".
                if (p.type == ParamType::Trigger)
                    ctx.error("a trigger starts unset; it takes no default");
                else
                    decodeValue(v, p.defaultValue, ctx);
            });

    const auto state =
        FieldTable<State>("expected {\"name\", \"clip\"}")
            .required("name", &State::name,
                      [&c](const Json& v, std::string& out, LoadContext& ctx) {
                          readName(v, out, [&c](const std::string& n) { return c->stateIndex(n) >= 0; }, ctx);
                      })
            .field("clip", [](State& s, const Json& v, LoadContext& ctx) {
                // Clip problems read "state name: clip.tracks[0]...".
                LoadContext::PlaceScope place(ctx, s.name.empty() ? ctx.objectPath() : s.name);
                // A state without "clip" still holds a default AnimationClip; this flag tells the
                // two cases apart.
                s.hasClip = true;
                s.clip = AnimationClip::parse(v, ctx.objectPath(), ctx);
            });

    const auto condition =
        FieldTable<ConditionText>("expected {\"param\", \"value\"}")
            .required("param",
                      [&c](ConditionText& t, const Json& v, LoadContext& ctx) {
                          // A value that is not a string also gives -1, and the message below then
                          // says which of the two went wrong.
                          t.param = v.is_string() ? c->parameterIndex(v.get<std::string>()) : -1;
                          if (t.param < 0)
                              ctx.error(v.is_string() ? "no parameter named '" + v.get<std::string>() + "'"
                                                      : "expected the name of a parameter");
                      })
            .field("value", [](ConditionText& t, const Json& v, LoadContext&) { t.value = &v; });

    const auto readConditions = [&c, &condition](TransitionText& t, const Json& list, LoadContext& ctx) {
        if (!list.is_array()) return ctx.error("expected an array of conditions");
        // Counted before any condition is read. With two listed and one naming an unknown
        // parameter, `listed` is 2 while one condition is kept, so the check for a missing exit
        // time adds no second, misleading error.
        t.listed = list.size();
        for (std::size_t k = 0; k < list.size(); ++k) {
            LoadContext::FieldScope at(ctx, k);
            ConditionText text;
            // Skipping a negative index here protects the lookup in parameters_ below.
            if (!condition.read(list[k], text, ctx) || text.param < 0) continue;
            Condition cond;
            cond.param = text.param;
            const bool trigger = c->parameters_[cond.param].type == ParamType::Trigger;
            LoadContext::FieldScope fp(ctx, "param");
            if (trigger && text.value)
                ctx.error("a trigger condition takes no value");
            else if (!trigger && !text.value)
                ctx.error("a boolean condition needs \"value\": true or false");
            else if (text.value)
                decodeValue(*text.value, cond.value, ctx);
            // A trigger's condition keeps the default value true, meaning that the trigger must be
            // set.
            t.transition.conditions.push_back(cond);
        }
    };

    const auto transition =
        FieldTable<TransitionText>("expected {\"from\", \"to\", \"conditions\"}")
            .required("from",
                      [from = stateRef(true)](TransitionText& t, const Json& v, LoadContext& ctx) {
                          from(v, t.transition.from, ctx);
                      })
            .required("to",
                      [to = stateRef(false)](TransitionText& t, const Json& v, LoadContext& ctx) {
                          to(v, t.transition.to, ctx);
                      })
            .field("exitTime",
                   [](TransitionText& t, const Json& v, LoadContext& ctx) {
                       decodeSeconds(v, t.transition.exitTime, ctx);
                   })
            .field("duration",
                   [](TransitionText&, const Json& v, LoadContext& ctx) {
                       // The number is checked and then dropped: 0 passes, 0.25 is reported.
                       if (!v.is_number() || v.get<double>() != 0.0)
                           ctx.error("only 0 is supported: transitions snap");
                   })
            .field("conditions", readConditions)
            .check([](TransitionText& t, const Json&, LoadContext& ctx) {
                // exitTime stays at -1 when left out, so an authored 0 counts as an exit time. No
                // conditions with exitTime 1 passes; no conditions with -1 is reported.
                if (t.listed == 0 && t.transition.exitTime < 0.0f)
                    ctx.error("needs conditions, an exitTime or both");
            });

    const auto controller =
        FieldTable<AnimatorController>("expected a controller object")
            .field("parameters",
                   [&parameter](AnimatorController& self, const Json& v, LoadContext& ctx) {
                       readPlaces(v, "parameters", "expected an array of parameters", ctx,
                                  [&](std::size_t, const Json& e) {
                                      // A fresh value for each element keeps one entry's fields
                                      // from leaking into the next.
                                      Parameter p;
                                      if (parameter.read(e, p, ctx)) self.parameters_.push_back(std::move(p));
                                  });
                   })
            .required("states",
                      [&state](AnimatorController& self, const Json& v, LoadContext& ctx) {
                          // An empty list is refused because the default state is index 0 when
                          // "default" is left out, and that index must exist.
                          if (!v.is_array() || v.empty())
                              return ctx.error("expected a non-empty array of states");
                          readPlaces(v, "states", {}, ctx, [&](std::size_t, const Json& e) {
                              State s;
                              if (state.read(e, s, ctx)) self.states_.push_back(std::move(s));
                          });
                      })
            .field("default", &AnimatorController::defaultState_, stateRef(false))
            .field("transitions", [&transition](AnimatorController& self, const Json& v, LoadContext& ctx) {
                readPlaces(v, "transitions", "expected an array of transitions", ctx,
                           [&](std::size_t, const Json& e) {
                               TransitionText t;
                               // The count of listed conditions has served its purpose by now; the
                               // controller keeps the transition alone.
                               if (transition.read(e, t, ctx)) self.transitions_.push_back(std::move(t.transition));
                           });
            });

    // The tables' callbacks look names up through `c`, the same object being filled here, so they
    // see each entry as soon as it is added.
    controller.read(j, *c, ctx);
    ctx.setObjectPath({});
    // The context decides, not the result of read: an error in one nested field is enough to
    // refuse the whole controller.
    if (ctx.failed()) return nullptr;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::filesystem::path& file,
                                                                   LoadContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ctx.error("cannot open the file");
        return nullptr;
    }
    std::string problem;
    const auto j = parseJsonStream(in, problem);
    if (!j) {
        ctx.error("not valid JSON: " + problem);
        return nullptr;
    }
    // Exceptions derived from std::exception that escape parse become an ordinary error and a null
    // result.
    try {
        return parse(*j, ctx);
    } catch (const std::exception& e) {
        // No check foresaw it; the controller is refused like any other bad one.
        ctx.setObjectPath({});
        // The object path was cleared first, so this message is not pinned to whichever state was
        // being read when the exception struck.
        ctx.error(std::string("cannot be read: ") + e.what());
        return nullptr;
    }
}

} // namespace hp
