#include "platform/anim/AnimatorController.h"

#include "platform/anim/JsonChecks.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LoadContext.h"

#include <fstream>

namespace hp {

namespace {
using namespace animjson;

struct ParamTypeRow {
    std::string_view name;
    AnimatorController::ParamType type;
};
constexpr ParamTypeRow kParamTypes[] = {
    {"bool", AnimatorController::ParamType::Bool},
    {"trigger", AnimatorController::ParamType::Trigger},
};

/// Reads the name under "name"; empty (reported) when it is missing, not a string or taken.
template <class Known> std::string readName(const Json& j, Known&& taken, LoadContext& ctx) {
    const Json* n = require(j, "name", ctx);
    if (!n) return {};
    LoadContext::FieldScope f(ctx, "name");
    if (!n->is_string() || n->get<std::string>().empty()) {
        ctx.error("expected a non-empty name");
        return {};
    }
    std::string name = n->get<std::string>();
    if (taken(name)) {
        ctx.error("the name '" + name + "' is used twice");
        return {};
    }
    return name;
}
} // namespace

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
    auto c = std::make_shared<AnimatorController>();
    c->label_ = ctx.file();
    ctx.setObjectPath({});
    if (!j.is_object()) {
        ctx.error("expected a controller object");
        return nullptr;
    }
    rejectUnknownKeys(j, {"parameters", "states", "default", "transitions"}, ctx);

    if (const Json* params = optional(j, "parameters")) {
        if (!params->is_array()) {
            LoadContext::FieldScope f(ctx, "parameters");
            ctx.error("expected an array of parameters");
        } else
            for (std::size_t i = 0; i < params->size(); ++i) {
                ctx.setObjectPath(indexed({}, "parameters", i));
                const Json& p = (*params)[i];
                if (!p.is_object()) {
                    ctx.error("expected {\"name\", \"type\"}");
                    continue;
                }
                rejectUnknownKeys(p, {"name", "type", "default"}, ctx);
                Parameter param;
                param.name = readName(
                    p, [&](const std::string& n) { return c->parameterIndex(n) >= 0; }, ctx);
                if (const Json* t = require(p, "type", ctx)) {
                    LoadContext::FieldScope f(ctx, "type");
                    const ParamTypeRow* row = nullptr;
                    for (const ParamTypeRow& r : kParamTypes)
                        if (t->is_string() && r.name == t->get<std::string>()) row = &r;
                    if (!row)
                        ctx.error("expected \"bool\" or \"trigger\"");
                    else
                        param.type = row->type;
                }
                if (const Json* d = optional(p, "default")) {
                    LoadContext::FieldScope f(ctx, "default");
                    if (param.type == ParamType::Trigger)
                        ctx.error("a trigger starts unset; it takes no default");
                    else
                        decodeValue(*d, param.defaultValue, ctx);
                }
                c->parameters_.push_back(std::move(param));
            }
    }

    ctx.setObjectPath({});
    const Json* states = require(j, "states", ctx);
    if (states && (!states->is_array() || states->empty())) {
        LoadContext::FieldScope f(ctx, "states");
        ctx.error("expected a non-empty array of states");
    } else if (states) {
        for (std::size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            ctx.setObjectPath(indexed({}, "states", i));
            if (!s.is_object()) {
                ctx.error("expected {\"name\", \"clip\"}");
                continue;
            }
            rejectUnknownKeys(s, {"name", "clip"}, ctx);
            State state;
            state.name = readName(
                s, [&](const std::string& n) { return c->stateIndex(n) >= 0; }, ctx);
            if (const Json* clip = optional(s, "clip")) {
                // Clip problems read "state name: clip.tracks[0]...".
                state.hasClip = true;
                state.clip =
                    AnimationClip::parse(*clip, state.name.empty() ? ctx.objectPath() : state.name, ctx);
            }
            c->states_.push_back(std::move(state));
        }
    }

    auto stateRef = [&](const Json& v, bool allowAny, int& out) {
        if (v.is_string()) {
            const std::string name = v.get<std::string>();
            if (allowAny && name == "any") {
                out = kAnyState;
                return;
            }
            out = c->stateIndex(name);
            if (out >= 0) return;
            ctx.error("no state named '" + name + "'");
        } else {
            ctx.error("expected the name of a state");
        }
        out = 0;
    };

    ctx.setObjectPath({});
    if (const Json* d = optional(j, "default")) {
        LoadContext::FieldScope f(ctx, "default");
        stateRef(*d, false, c->defaultState_);
    }

    if (const Json* list = optional(j, "transitions")) {
        if (!list->is_array()) {
            LoadContext::FieldScope f(ctx, "transitions");
            ctx.error("expected an array of transitions");
        } else
            for (std::size_t i = 0; i < list->size(); ++i) {
                ctx.setObjectPath(indexed({}, "transitions", i));
                const Json& t = (*list)[i];
                if (!t.is_object()) {
                    ctx.error("expected {\"from\", \"to\", \"conditions\"}");
                    continue;
                }
                rejectUnknownKeys(t, {"from", "to", "conditions", "exitTime", "duration"}, ctx);
                Transition tr;
                std::size_t listed = 0; // conditions written, good or not
                if (const Json* v = require(t, "from", ctx)) {
                    LoadContext::FieldScope f(ctx, "from");
                    stateRef(*v, true, tr.from);
                }
                if (const Json* v = require(t, "to", ctx)) {
                    LoadContext::FieldScope f(ctx, "to");
                    stateRef(*v, false, tr.to);
                }
                if (const Json* v = optional(t, "exitTime")) {
                    LoadContext::FieldScope f(ctx, "exitTime");
                    readTime(*v, tr.exitTime, ctx);
                }
                if (const Json* v = optional(t, "duration")) {
                    LoadContext::FieldScope f(ctx, "duration");
                    if (!v->is_number() || v->get<double>() != 0.0)
                        ctx.error("only 0 is supported: transitions snap");
                }
                if (const Json* conds = optional(t, "conditions")) {
                    LoadContext::FieldScope f(ctx, "conditions");
                    if (!conds->is_array())
                        ctx.error("expected an array of conditions");
                    else
                        listed = conds->size();
                    if (conds->is_array())
                        for (std::size_t k = 0; k < conds->size(); ++k) {
                            LoadContext::FieldScope at(ctx, k);
                            const Json& cj = (*conds)[k];
                            if (!cj.is_object()) {
                                ctx.error("expected {\"param\", \"value\"}");
                                continue;
                            }
                            rejectUnknownKeys(cj, {"param", "value"}, ctx);
                            const Json* pj = require(cj, "param", ctx);
                            if (!pj) continue;
                            LoadContext::FieldScope fp(ctx, "param");
                            Condition cond;
                            cond.param = pj->is_string() ? c->parameterIndex(pj->get<std::string>()) : -1;
                            if (cond.param < 0) {
                                ctx.error(pj->is_string()
                                              ? "no parameter named '" + pj->get<std::string>() + "'"
                                              : "expected the name of a parameter");
                                continue;
                            }
                            const Json* vj = optional(cj, "value");
                            const bool trigger = c->parameters_[cond.param].type == ParamType::Trigger;
                            if (trigger && vj)
                                ctx.error("a trigger condition takes no value");
                            else if (!trigger && !vj)
                                ctx.error("a boolean condition needs \"value\": true or false");
                            else if (vj)
                                decodeValue(*vj, cond.value, ctx);
                            tr.conditions.push_back(cond);
                        }
                }
                if (listed == 0 && tr.exitTime < 0.0f) ctx.error("needs conditions, an exitTime or both");
                c->transitions_.push_back(std::move(tr));
            }
    }
    ctx.setObjectPath({});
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
    return parse(*j, ctx);
}

} // namespace hp
