/*
 * Decodes an authored call from scene JSON and later carries it out on its target. Decoding stores
 * a fixed argument in the member that suits its JSON type and records which one in argumentKind.
 * invoke() reads that kind to choose between the stored value and the one the event supplies.
 */
#include "platform/ui/UiCall.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <nlohmann/json.hpp>

namespace hp {

MethodArg UiCall::fixedArgument() const {
    switch (argumentKind) {
    case ArgKind::Float:
        return MethodArg::of(number);
    case ArgKind::Bool:
        return MethodArg::of(flag);
    case ArgKind::String:
        // The argument only views this call's own string, so the call must outlive its use.
        return MethodArg::of(std::string_view(text));
    default:
        return MethodArg::none();
    }
}

void UiCall::invoke(const GameObject& owner, const MethodArg& dynamic) const {
    GameObject* go = target.get();
    if (!go) {
        owner.engine().logOnce("'" + owner.path() + "': call to '" + method + "': its target object is gone");
        return;
    }
    // A fixed argument replaces the event's value: with "argument": 2, a slider moved to 0.7 still
    // passes 2.
    callMethod(*go, method, argumentKind == ArgKind::None ? dynamic : fixedArgument());
}

void decodeValue(const Json& j, UiCall& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a call {\"target\": path, \"method\": name, \"argument\": value}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::FieldScope scope(ctx, key);
        if (key == "target") {
            if (value.is_string())
                decodeValue(value, out.target, ctx);
            else
                ctx.error("expected a path to an object");
        } else if (key == "method") {
            if (value.is_string() && !value.get<std::string>().empty())
                out.method = value.get<std::string>();
            else
                ctx.error("expected a method name");
        } else if (key == "argument") {
            if (value.is_string()) {
                out.argumentKind = ArgKind::String;
                out.text = value.get<std::string>();
            } else if (value.is_boolean()) {
                out.argumentKind = ArgKind::Bool;
                out.flag = value.get<bool>();
            } else if (value.is_number()) {
                // Whole numbers count as well: 3 is stored as 3.0f.
                out.argumentKind = ArgKind::Float;
                out.number = value.get<float>();
            } else {
                ctx.error("expected a string, a number or true/false");
            }
        } else {
            ctx.error("unknown key (a call has target, method and argument)");
        }
    }
    // Only the key's presence is checked here; a key with a value of the wrong type has already
    // been reported in the loop above.
    for (const char* required : {"target", "method"})
        if (!j.contains(required)) {
            LoadContext::FieldScope scope(ctx, required);
            ctx.error("missing");
        }
}

} // namespace hp
